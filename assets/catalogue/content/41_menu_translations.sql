-- T_TRAD rows of the menu's options: the menu reads an option's availability and its button
-- reads its text and look under "[" + the level where the option's path ends + "]" + value.
-- They are copies of the rows of 40_translations.sql, level by level as T_CONFIGMENU ends:
--   forms (M010) and panels (M060) at level 1, colours (M020-M045) and sheets (M050) at
--   level 2, strips between panels (M070, M071) at level 3. Panels listed from T_LAMES (M090-
--   M092) are grouped by the column "lames" and keep the "[lames]" rows.
INSERT INTO T_TRAD (id, FR, EN, Dispo, displayParam)
    SELECT '[NIV1]' || substr(id, length('[formes]') + 1), FR, EN, Dispo, displayParam FROM T_TRAD WHERE id LIKE '[formes]%';
INSERT INTO T_TRAD (id, FR, EN, Dispo, displayParam)
    SELECT '[NIV1]' || substr(id, length('[lames]') + 1), FR, EN, Dispo, displayParam FROM T_TRAD WHERE id LIKE '[lames]%';
INSERT INTO T_TRAD (id, FR, EN, Dispo, displayParam)
    SELECT '[NIV2]' || substr(id, length('[coloris]') + 1), FR, EN, Dispo, displayParam FROM T_TRAD WHERE id LIKE '[coloris]%';
INSERT INTO T_TRAD (id, FR, EN, Dispo, displayParam)
    SELECT '[NIV2]' || substr(id, length('[toles]') + 1), FR, EN, Dispo, displayParam FROM T_TRAD WHERE id LIKE '[toles]%';
INSERT INTO T_TRAD (id, FR, EN, Dispo, displayParam)
    SELECT '[NIV3]' || substr(id, length('[entreLames]') + 1), FR, EN, Dispo, displayParam FROM T_TRAD WHERE id LIKE '[entreLames]%';

-- T_CONFIGMENU: the configuration menu, one row per path from the root. NIV0, NIV1 ... hold the
-- entry of each level; "CMD" marks the level where the path ends, and COMMAND says how that
-- level's options are found:
--   @GetFrom(SELECTION,col)              options of column col in the product lines that fit
--                                        (col.StartsWith(x) / col.EndsWith(x) keep some;
--                                        SELECTION.check(c=v&&c=!v) keeps or drops lines)
--   @GetFrom(table,col.Op(filter=value)) the rows of "SELECT col FROM table WHERE filter OP
--                                        'value'"; "@NIV1" stands for the entry chosen at level 1
--   @GetAvailableZones                   (as a level's entry) one entry per zone of the product
-- DEPENDENCY: the selections whose current values a product line must offer. The first column
-- (id) is never empty: the menu counts the non-empty cells of a row to find a level's entry.
INSERT INTO T_CONFIGMENU (id, NIV0, NIV1, NIV2, NIV3, COMMAND, DEPENDENCY) VALUES
    -- Ends at level 1: the forms of the top rail.
    ('M010', 'Formes', 'CMD', NULL, NULL, '@GetFrom(SELECTION,formes)', 'modele'),
    -- Ends at level 2: colour families.
    ('M020', 'Couleurs', 'Teintes RAL', 'CMD', NULL, '@GetFrom(SELECTION,coloris.StartsWith(RAL))', 'modele'),
    ('M030', 'Couleurs', 'Finitions sablées', 'CMD', NULL, '@GetFrom(SELECTION,coloris.EndsWith(_sable))', 'modele'),
    ('M040', 'Couleurs', 'Décors bois', 'CMD', NULL, '@GetFrom(SELECTION.check(type=!GardeCorps&&gamme=!Décor),coloris.StartsWith(bois))', 'modele'),
    ('M045', 'Couleurs', 'Enduits et parements', 'CMD', NULL, '@GetFrom(SELECTION.check(type=Maconnerie),coloris)', 'modele'),
    -- Ends at level 2, per zone: the sheet infill of one zone or of all of them. The sheets a
    -- line offers depend on its colour family.
    ('M050', 'Remplissage', '@GetAvailableZones', 'CMD', NULL, '@GetFrom(SELECTION,toles)', 'modele, coloris'),
    -- Ends at level 1: the panels of the product.
    ('M060', 'Lames', 'CMD', NULL, NULL, '@GetFrom(SELECTION,lames)', 'modele, coloris'),
    -- Ends at level 3: the strips between panels, wood or aluminium.
    ('M070', 'Finitions', 'Entre-lames', 'Bois', 'CMD', '@GetFrom(SELECTION,entreLames.StartsWith(bois))', 'modele'),
    ('M071', 'Finitions', 'Entre-lames', 'Aluminium', 'CMD', '@GetFrom(SELECTION,entreLames.StartsWith(alu))', 'modele'),
    -- Ends at level 2: the whole panel catalogue by family, from T_LAMES.
    ('M090', 'Nuancier lames', 'Aluminium', 'CMD', NULL, '@GetFrom(T_LAMES,lames.Like(famille=@NIV1))', NULL),
    ('M091', 'Nuancier lames', 'Composite', 'CMD', NULL, '@GetFrom(T_LAMES,lames.Like(famille=@NIV1))', NULL),
    ('M092', 'Nuancier lames', 'Motifs', 'CMD', NULL, '@GetFrom(T_LAMES,lames.Is(famille=@NIV1))', NULL);

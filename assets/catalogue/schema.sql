-- Catalogue schema: every table and column the configurator reads.
--
-- The configurator opens the catalogue read-only and reads it with plain SELECT statements.
-- Keys are compared as text ("=", "is", LIKE), so key columns hold text. Several tables may hold
-- more than one row per key; a lookup by key then takes the last row, so no key is declared
-- unique. Cells are read as text or as 32-bit integers; null and empty cells count as absent.
-- Decimal numbers stored as text use the decimal point. Column names are case-sensitive for the
-- configurator's lookups.

-- Menu tree. Exactly one column precedes NIV0; NIVn holds the path's entry at level n and "CMD"
-- marks the level where a path ends. COMMAND: "@" + an action string; DEPENDENCY: selection ids
-- separated by commas and blanks.
CREATE TABLE T_CONFIGMENU (
    id TEXT,
    NIV0 TEXT,
    NIV1 TEXT,
    NIV2 TEXT,
    NIV3 TEXT,
    NIV4 TEXT,
    NIV5 TEXT,
    COMMAND TEXT,
    DEPENDENCY TEXT
);

-- Product lines given to the configuration menu: one row per variant; every further column is a
-- selection id whose options for the variant are listed separated by ", " (group names of
-- T_GROUPS stand for their members). modele is the product keyword of T_INDEX.
CREATE TABLE T_PRODUCTLINES (
    type TEXT,
    gamme TEXT,
    modele TEXT,
    coloris TEXT,
    formes TEXT,
    toles TEXT,
    lames TEXT,
    entreLames TEXT
);
CREATE INDEX T_PRODUCTLINES_modele ON T_PRODUCTLINES (modele);

-- Panel textures by family, listed by the table form of a menu command (the column "lames" is
-- the selection id such a path sets).
CREATE TABLE T_LAMES (
    lames TEXT,
    famille TEXT
);

-- Groups: one member per row.
CREATE TABLE T_GROUPS (
    grp TEXT,
    ref TEXT
);
CREATE INDEX T_GROUPS_grp ON T_GROUPS (grp);

-- Option references written "[" + column + "]" + value; one column per language code; Dispo:
-- "2" available, "1" available soon, "0" unavailable; displayParam: key=value pairs joined by ";"
-- (h, div, img, pa).
CREATE TABLE T_TRAD (
    id TEXT,
    FR TEXT,
    EN TEXT,
    Dispo TEXT,
    displayParam TEXT
);
CREATE INDEX T_TRAD_id ON T_TRAD (id);

-- Per-language names and descriptions of the catalogue-driven widgets.
CREATE TABLE T_TRAD_FR (
    id TEXT,
    name TEXT,
    description TEXT
);
CREATE INDEX T_TRAD_FR_id ON T_TRAD_FR (id);

-- The same names and descriptions in English; an id missing here is shown in French.
CREATE TABLE T_TRAD_EN (
    id TEXT,
    name TEXT,
    description TEXT
);
CREATE INDEX T_TRAD_EN_id ON T_TRAD_EN (id);

-- Interface images (loaded under "UI/") and button actions: an INSTANTIATE action, a
-- SetSpriteAsTexture action, or a SELECT statement listing a sub-menu.
CREATE TABLE T_UI (
    keyword TEXT,
    sprite TEXT,
    action TEXT
);
CREATE INDEX T_UI_keyword ON T_UI (keyword);

-- Product keywords with their type, range and variant.
CREATE TABLE T_INDEX (
    id TEXT,
    type TEXT,
    gamme TEXT,
    variente TEXT,
    nom TEXT,
    ref TEXT
);
CREATE INDEX T_INDEX_id ON T_INDEX (id);

-- Nominal dimensions of a product keyword, in metres with a decimal point: overall width and
-- height, thickness (post section, wall or leaf thickness) and post height (empty without posts).
-- The 3D templates are built to these sizes; the configurator does not read the table.
CREATE TABLE T_DIMENSIONS (
    id TEXT,
    largeur TEXT,
    hauteur TEXT,
    epaisseur TEXT,
    hauteurPoteaux TEXT
);

-- Default sub-menu statement (a SELECT text) per id.
CREATE TABLE T_DEFAULT (
    id TEXT,
    value TEXT
);

-- 3D content of a product keyword: template path below "3D/", initial local position "(x, y, z)"
-- (empty: no content), post-loading methods one per line, highest T_MATERIALS row of the product.
CREATE TABLE T_3D (
    id TEXT,
    template TEXT,
    position TEXT,
    methods TEXT,
    maxMatID INTEGER
);
CREATE INDEX T_3D_id ON T_3D (id);

-- Material groups: row number (compared with "id<=" + n), group reference ("LM" lists the
-- materials that receive the light map), material-name patterns one per line.
CREATE TABLE T_MATERIALS (
    id INTEGER,
    ref TEXT,
    materials TEXT
);

-- Textures by reference: resource path ("coloris/" + ref when empty), size of one pattern repeat,
-- material slot ("_MainTex" when empty), blend mode, alignment keyword, turning in degrees,
-- anchor modifier (CW, CCW), and a text handed back to the caller.
CREATE TABLE T_TEXTURES (
    ref TEXT,
    texture TEXT,
    tailleX TEXT,
    tailleY TEXT,
    channel TEXT,
    blendMode TEXT,
    alignment TEXT,
    orientation TEXT,
    anchorModifier TEXT,
    linked TEXT
);
CREATE INDEX T_TEXTURES_ref ON T_TEXTURES (ref);

-- Interface colours by style id: four numbers 0..255 (r, g, b, a) separated by ",", optionally in
-- parentheses.
CREATE TABLE T_UICOLORS (
    id TEXT,
    imgColor TEXT,
    txtColor TEXT
);

-- Interface font sizes by style id; a row without a size takes the previous row's.
CREATE TABLE T_UITEXTS (
    id TEXT,
    size INTEGER
);

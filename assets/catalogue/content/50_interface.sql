-- The catalogue-driven menu bar: pictures and actions of its buttons (T_UI), its default
-- listings (T_DEFAULT) and the names and descriptions it shows (T_TRAD_FR).

-- T_UI: keyword -> picture (below "UI/") and what a click does: "INSTANTIATE" makes the product
-- active, "SetSpriteAsTexture" paints the product's customizable materials with the picture, a
-- SELECT statement lists a sub-menu (keywords of a listing are its first column's name, "_" and
-- the value: a listing "SELECT id ..." gives "id_PortailLisse").
INSERT INTO T_UI (keyword, sprite, action) VALUES
    ('Portail', 'type_Portail', 'SELECT id FROM T_INDEX WHERE type = ''Portail'' ORDER BY nom'),
    ('Portillon', 'type_Portillon', 'SELECT id FROM T_INDEX WHERE type = ''Portillon'' ORDER BY nom'),
    ('PortailCoulissant', 'type_PortailCoulissant', 'SELECT id FROM T_INDEX WHERE type = ''PortailCoulissant'' ORDER BY nom'),
    ('Cloture', 'type_Cloture', 'SELECT id FROM T_INDEX WHERE type = ''Cloture'' ORDER BY nom'),
    ('GardeCorps', 'type_GardeCorps', 'SELECT id FROM T_INDEX WHERE type = ''GardeCorps'' ORDER BY nom'),
    ('BriseVue', 'type_BriseVue', 'SELECT id FROM T_INDEX WHERE type = ''BriseVue'' ORDER BY nom'),
    ('Maconnerie', 'type_Maconnerie', 'SELECT id FROM T_INDEX WHERE type = ''Maconnerie'' ORDER BY nom'),
    ('Volet', 'type_Volet', 'SELECT id FROM T_INDEX WHERE type = ''Volet'' ORDER BY nom'),
    ('menu_couleurs', 'menu_couleurs', 'SELECT ref AS color FROM T_TEXTURES WHERE ref LIKE ''RAL%'' ORDER BY ref'),
    ('menu_finitions', 'menu_finitions', 'SELECT ref AS color FROM T_GROUPS WHERE grp IN (''SABLES'', ''BOIS'') ORDER BY ref'),
    ('menu_retour', 'menu_retour', 'SELECT DISTINCT type FROM T_INDEX ORDER BY type');
-- The same type buttons under the keys of the listing "SELECT DISTINCT type ...".
INSERT INTO T_UI (keyword, sprite, action)
    SELECT 'type_' || keyword, sprite, action FROM T_UI WHERE keyword IN (SELECT type FROM T_INDEX);
-- One product button per keyword; its "_ON" picture marks the active product.
INSERT INTO T_UI (keyword, sprite, action)
    SELECT 'id_' || id, 'prod_' || id, 'INSTANTIATE' FROM T_INDEX;
-- One colour button per colour ("color_" + reference), also used by SETCOLOR in T_3D.
INSERT INTO T_UI (keyword, sprite, action)
    SELECT 'color_' || substr(id, length('[coloris]') + 1), 'swatch_' || substr(id, length('[coloris]') + 1), 'SetSpriteAsTexture'
    FROM T_TRAD WHERE id LIKE '[coloris]%';

-- T_DEFAULT: the listing each part of the menu bar opens with.
INSERT INTO T_DEFAULT (id, value) VALUES
    ('accueil', 'SELECT DISTINCT type FROM T_INDEX ORDER BY type'),
    ('coloris', 'SELECT ref AS color FROM T_TEXTURES WHERE ref LIKE ''RAL%'' ORDER BY ref'),
    ('finitions', 'SELECT ref AS color FROM T_GROUPS WHERE grp IN (''SABLES'', ''BOIS'') ORDER BY ref');
INSERT INTO T_DEFAULT (id, value)
    SELECT type, 'SELECT id FROM T_INDEX WHERE type = ''' || type || ''' ORDER BY nom' FROM T_INDEX GROUP BY type ORDER BY type;

-- T_TRAD_FR: names and descriptions of the types and products. Sizes are given in centimetres.
INSERT INTO T_TRAD_FR (id, name, description) VALUES
    ('Portail', 'Portails battants', 'Portails à deux vantaux, ouverture vers l''intérieur de la propriété.'),
    ('Portillon', 'Portillons', 'Portillons assortis aux portails, pour l''accès piéton.'),
    ('PortailCoulissant', 'Portails coulissants', 'Un seul vantail qui glisse le long de la clôture, sur rail ou autoportant.'),
    ('Cloture', 'Clôtures', 'Panneaux entre poteaux pour fermer le terrain.'),
    ('GardeCorps', 'Garde-corps', 'Protections de terrasse, de balcon et d''escalier.'),
    ('BriseVue', 'Brise-vue', 'Panneaux occultants pour s''isoler des regards.'),
    ('Maconnerie', 'Murets', 'Murets bas sur lesquels poser une clôture ou un garde-corps.'),
    ('Volet', 'Volets', 'Volets battants en paire pour fenêtres et portes-fenêtres.'),
    ('PortailLisse', 'Portail battant Lisse', 'Deux vantaux en tôle pleine, 350 x 160 cm entre piliers de 220 cm.'),
    ('PortailAjoureBarreaux', 'Portail Ajouré Barreaux', 'Barreaudage vertical sur soubassement plein, 350 x 160 cm.'),
    ('PortailSemiAjoure', 'Portail battant Semi-ajouré', 'Soubassement plein et partie haute à lames espacées, 350 x 160 cm.'),
    ('PortillonLisse', 'Portillon Lisse', 'Assorti au portail Lisse, il mène à la porte d''entrée ; 100 x 160 cm.'),
    ('PortillonBarreaux', 'Portillon Ajouré Barreaux', 'Assorti au portail Ajouré Barreaux, 100 x 160 cm.'),
    ('CoulissantLames', 'Portail coulissant Lames horizontales', 'Lames horizontales jointives, passage de 400 cm, hauteur 160 cm.'),
    ('CoulissantLisse', 'Portail coulissant Lisse', 'Tôle pleine d''un seul tenant, sans montant central, passage de 400 cm, hauteur 160 cm.'),
    ('ClotureRigide', 'Clôture Panneau Rigide', 'Panneau soudé à plis de renfort, section de 180 cm, hauteur 153 cm.'),
    ('ClotureLames', 'Clôture Lames Aluminium', 'Lames aluminium entre poteaux, section de 180 cm, hauteur 150 cm.'),
    ('GardeCorpsBarreaux', 'Garde-corps Barreaudé', 'Main courante et barreaux verticaux, hauteur 100 cm.'),
    ('GardeCorpsVerre', 'Garde-corps Vitré', 'Verre feuilleté pris entre poteaux, hauteur 100 cm.'),
    ('BriseVueLames', 'Brise-vue Lames Occultantes', 'Lames pleines qui arrêtent le regard, 180 x 180 cm.'),
    ('BriseVueDecor', 'Brise-vue Panneau Décor', 'Panneau découpé d''un motif, 180 x 180 cm.'),
    ('MuretEnduit', 'Muret enduit avec chaperon', 'Muret de 200 x 80 cm, enduit et coiffé d''un chaperon.'),
    ('MuretPierre', 'Muret parement pierre', 'Muret de 200 x 80 cm habillé d''un parement de pierre.'),
    ('VoletBattant', 'Volets battants à lames', 'La paire, lames verticales avec barres et écharpe, 120 x 135 cm.'),
    ('VoletPersienne', 'Volets persiennés', 'La paire, lames persiennées de part et d''autre d''une traverse intermédiaire, 120 x 135 cm.');
-- Names under the keys of the listings: "id_" + keyword, "type_" + type, "color_" + colour.
INSERT INTO T_TRAD_FR (id, name, description)
    SELECT 'id_' || id, name, description FROM T_TRAD_FR WHERE id IN (SELECT id FROM T_INDEX);
INSERT INTO T_TRAD_FR (id, name, description)
    SELECT 'type_' || id, name, description FROM T_TRAD_FR WHERE id IN (SELECT type FROM T_INDEX);
INSERT INTO T_TRAD_FR (id, name, description)
    SELECT 'color_' || substr(id, length('[coloris]') + 1), FR, NULL FROM T_TRAD WHERE id LIKE '[coloris]%';
-- The catalogue's colour tab.
INSERT INTO T_TRAD_FR (id, name, description) VALUES
    ('menu_couleurs', 'Coloris', 'Les teintes des zones personnalisables du produit affiché.');

-- Demo range: the products, their sizes, their 3D content and the material groups of the
-- templates. Keywords (T_INDEX.id) are the keys every other table uses for a product.

-- T_INDEX: product keyword, type ($type), range (gamme), variant, display name, internal code.
INSERT INTO T_INDEX (id, type, gamme, variente, nom, ref) VALUES
    ('PortailLisse',          'Portail',           'Contemporain', 'Lisse',         'Portail battant Lisse',               'PB-CT-101'),
    ('PortailAjoureBarreaux', 'Portail',           'Tradition',    'Barreaux',      'Portail Ajouré Barreaux',             'PB-TR-201'),
    ('PortailSemiAjoure',     'Portail',           'Contemporain', 'SemiAjoure',    'Portail battant Semi-ajouré',         'PB-CT-102'),
    ('PortillonLisse',        'Portillon',         'Contemporain', 'Lisse',         'Portillon Lisse',                     'PP-CT-101'),
    ('PortillonBarreaux',     'Portillon',         'Tradition',    'Barreaux',      'Portillon Ajouré Barreaux',           'PP-TR-201'),
    ('CoulissantLames',       'PortailCoulissant', 'Contemporain', 'Lames',         'Portail coulissant Lames horizontales', 'PC-CT-301'),
    ('CoulissantLisse',       'PortailCoulissant', 'Contemporain', 'Lisse',         'Portail coulissant Lisse',            'PC-CT-302'),
    ('ClotureRigide',         'Cloture',           'Essentiel',    'PanneauRigide', 'Clôture Panneau Rigide',              'CL-ES-401'),
    ('ClotureLames',          'Cloture',           'Contemporain', 'Lames',         'Clôture Lames Aluminium',             'CL-CT-402'),
    ('GardeCorpsBarreaux',    'GardeCorps',        'Tradition',    'Barreaux',      'Garde-corps Barreaudé',               'GC-TR-501'),
    ('GardeCorpsVerre',       'GardeCorps',        'Contemporain', 'Verre',         'Garde-corps Vitré',                   'GC-CT-502'),
    ('BriseVueLames',         'BriseVue',          'Contemporain', 'Lames',         'Brise-vue Lames Occultantes',         'BV-CT-601'),
    ('BriseVueDecor',         'BriseVue',          'Décor',        'Motif',         'Brise-vue Panneau Décor',             'BV-DE-602'),
    ('MuretEnduit',           'Maconnerie',        'Murets',       'Enduit',        'Muret enduit avec chaperon',          'MU-MU-701'),
    ('MuretPierre',           'Maconnerie',        'Murets',       'Pierre',        'Muret parement pierre',               'MU-MU-702'),
    ('VoletBattant',          'Volet',             'Tradition',    'Battant',       'Volets battants à lames (la paire)',  'VO-TR-801'),
    ('VoletPersienne',        'Volet',             'Tradition',    'Persienne',     'Volets persiennés (la paire)',        'VO-TR-802');

-- T_DIMENSIONS: nominal sizes in metres (width, height, thickness, post height). A two-leaf
-- swing gate closes a 3.50 m opening at 1.60 m between 2.20 m posts; fence, screen and railing
-- sections are 1.80 m (railings 1.50 m) between post centres.
INSERT INTO T_DIMENSIONS (id, largeur, hauteur, epaisseur, hauteurPoteaux) VALUES
    ('PortailLisse',          '3.50', '1.60', '0.12',  '2.20'),
    ('PortailAjoureBarreaux', '3.50', '1.60', '0.12',  '2.20'),
    ('PortailSemiAjoure',     '3.50', '1.60', '0.12',  '2.20'),
    ('PortillonLisse',        '1.00', '1.60', '0.10',  '2.20'),
    ('PortillonBarreaux',     '1.00', '1.60', '0.10',  '2.20'),
    ('CoulissantLames',       '4.00', '1.60', '0.12',  '2.20'),
    ('CoulissantLisse',       '4.00', '1.60', '0.12',  '2.20'),
    ('ClotureRigide',         '1.80', '1.53', '0.06',  '1.70'),
    ('ClotureLames',          '1.80', '1.50', '0.08',  '1.60'),
    ('GardeCorpsBarreaux',    '1.50', '1.00', '0.04',  '1.02'),
    ('GardeCorpsVerre',       '1.50', '1.00', '0.05',  '1.02'),
    ('BriseVueLames',         '1.80', '1.80', '0.08',  '1.90'),
    ('BriseVueDecor',         '1.80', '1.80', '0.08',  '1.90'),
    ('MuretEnduit',           '2.00', '0.80', '0.20',  NULL),
    ('MuretPierre',           '2.00', '0.80', '0.25',  NULL),
    ('VoletBattant',          '1.20', '1.35', '0.027', NULL),
    ('VoletPersienne',        '1.20', '1.35', '0.027', NULL);

-- T_MATERIALS: material groups of the templates. "materials" holds one name pattern per line;
-- the fragments of a pattern joined by "*" must all occur in a material's name. A product reads
-- the rows up to one past its T_3D.maxMatID, so the rows are ordered from the groups every
-- product has to the groups of a few. "LM" lists the materials that receive the light map.
-- Materials whose names start with "£" are locked and none of these patterns reaches them;
-- names ending with "$" are left out of whole-product colour changes.
INSERT INTO T_MATERIALS (id, ref, materials) VALUES
    (1, 'LM', 'cadre
tole
pan
barreau
poteau
lame
enduit
chaperon
parement'),
    (2, 'cadre', 'cadre
traverse
montant'),
    (3, 'remplissage', 'tole_centrale
tole_ext
tole_int'),
    (4, 'barreaux', 'barreau
lance*pointe'),
    (5, 'poteaux', 'poteau
chapeau*poteau'),
    (6, 'lames', 'pan
lame'),
    (7, 'rail', 'rail
roulette'),
    (8, 'verre', 'vitrage'),
    (9, 'maconnerie', 'enduit
chaperon
parement'),
    (10, 'volets', 'volet*planche
volet*barre
volet*persienne'),
    (11, 'tout', '*');

-- T_3D: the template of each keyword (a resource path below "3D/", without extension), its
-- initial local position "(x, y, z)", the methods run once it is loaded, one per line, and the
-- highest T_MATERIALS row that belongs to it. The app loads no content for an empty position,
-- so every product of the menu has one.
--   SETLM                       light map "LM/" + keyword + "_LM" on the "LM" materials
--   SETCUSTOMIZABLEZONES(a,b)   the groups painted by the catalogue's colour buttons
--   SETCOLOR(a,b=KEY)           the groups given the sprite of T_UI "color_" + KEY: their default
--                               colour, in the slot a chosen colour takes (so the zones the
--                               colour buttons paint start from a default colour, not the
--                               template's dark tint, which would darken every choice)
INSERT INTO T_3D (id, template, position, methods, maxMatID) VALUES
    ('PortailLisse', 'Portail/PortailLisse', '(0, 0, 0)', 'SETLM
SETCUSTOMIZABLEZONES(cadre,remplissage)
SETCOLOR(cadre,poteaux=RAL7016)', 5),
    ('PortailAjoureBarreaux', 'Portail/PortailAjoureBarreaux', '(0, 0, 0)', 'SETLM
SETCUSTOMIZABLEZONES(cadre,barreaux)
SETCOLOR(cadre,barreaux,poteaux=RAL9005)', 5),
    ('PortailSemiAjoure', 'Portail/PortailSemiAjoure', '(0, 0, 0)', 'SETLM
SETCUSTOMIZABLEZONES(cadre,remplissage)
SETCOLOR(cadre,poteaux=RAL7016)', 5),
    ('PortillonLisse', 'Portillon/PortillonLisse', '(0, 0, 0)', 'SETLM
SETCOLOR(cadre,poteaux=RAL7016)', 5),
    ('PortillonBarreaux', 'Portillon/PortillonBarreaux', '(0.0, 0.0, 0.0)', 'SETLM
SETCUSTOMIZABLEZONES(cadre,barreaux)
SETCOLOR(cadre,barreaux=RAL9005)', 5),
    ('CoulissantLames', 'PortailCoulissant/CoulissantLames', '(-0.5, 0, 0)', 'SETLM
SETCUSTOMIZABLEZONES(cadre,lames)
SETCOLOR(rail=RAL9006)
SETCOLOR(cadre,poteaux=RAL7016)', 7),
    ('CoulissantLisse', 'PortailCoulissant/CoulissantLisse', '(-0.5, 0, 0)', 'SETLM
SETCUSTOMIZABLEZONES(cadre,remplissage)
SETCOLOR(rail=RAL9006)
SETCOLOR(cadre,poteaux=RAL7016)', 7),
    ('ClotureRigide', 'Cloture/CloturePanneauRigide', '(0, 0, 0)', 'SETLM
SETCOLOR(cadre,barreaux,poteaux=RAL6005)', 5),
    ('ClotureLames', 'Cloture/ClotureLames', '(0, 0, 0)', 'SETLM
SETCUSTOMIZABLEZONES(lames)
SETCOLOR(poteaux=RAL7016)', 6),
    ('GardeCorpsBarreaux', 'GardeCorps/GardeCorpsBarreaux', '(0, 0, 0.05)', 'SETLM
SETCOLOR(cadre,barreaux,poteaux=RAL9005)', 5),
    ('GardeCorpsVerre', 'GardeCorps/GardeCorpsVerre', '(0, 0, 0.05)', 'SETLM
SETCUSTOMIZABLEZONES(cadre,poteaux)
SETCOLOR(cadre,poteaux=RAL7016)', 8),
    ('BriseVueLames', 'BriseVue/BriseVueLames', '(0, 0, 0)', 'SETLM
SETCUSTOMIZABLEZONES(lames)', 6),
    ('BriseVueDecor', 'BriseVue/BriseVueDecor', '(0, 0, 0)', 'SETLM
SETCUSTOMIZABLEZONES(lames,cadre)
SETCOLOR(lames,cadre,poteaux=RAL7016)', 6),
    ('MuretEnduit', 'Maconnerie/MuretEnduit', '(0, 0, 0.1)', 'SETLM
SETCUSTOMIZABLEZONES(maconnerie)', 9),
    ('MuretPierre', 'Maconnerie/MuretPierre', '(0, 0, 0.1)', 'SETLM', 9),
    ('VoletBattant', 'Volet/VoletBattantLames', '(0, 0, 0)', 'SETLM
SETCUSTOMIZABLEZONES(volets)
SETCOLOR(volets=RAL6005)', 10),
    ('VoletPersienne', 'Volet/VoletPersienne', '(0, 0, 0)', 'SETLM
SETCUSTOMIZABLEZONES(volets)
SETCOLOR(volets=RAL9016)', 10);

-- T_TRAD_EN: the English names and descriptions of the types and products of the menu bar, shown
-- while the interface language is English. Sizes are given in centimetres.
INSERT INTO T_TRAD_EN (id, name, description) VALUES
    ('Portail', 'Swing gates', 'Two-leaf gates opening into the property.'),
    ('Portillon', 'Pedestrian gates', 'Pedestrian gates matching the swing gates.'),
    ('PortailCoulissant', 'Sliding gates', 'A single leaf sliding along the fence, on a rail or cantilevered.'),
    ('Cloture', 'Fences', 'Panels between posts to enclose the grounds.'),
    ('GardeCorps', 'Railings', 'Guards for terraces, balconies and stairs.'),
    ('BriseVue', 'Privacy screens', 'Screening panels that keep prying eyes out.'),
    ('Maconnerie', 'Low walls', 'Low walls to carry a fence or a railing.'),
    ('Volet', 'Shutters', 'Pairs of hinged shutters for windows and French windows.'),
    ('PortailLisse', 'Plain swing gate', 'Two solid sheet leaves, 350 x 160 cm between 220 cm pillars.'),
    ('PortailAjoureBarreaux', 'Open bar swing gate', 'Vertical bars above a solid lower panel, 350 x 160 cm.'),
    ('PortailSemiAjoure', 'Semi-open swing gate', 'Solid lower panel and spaced slats above, 350 x 160 cm.'),
    ('PortillonLisse', 'Plain pedestrian gate', 'Matches the plain swing gate and leads to the front door; 100 x 160 cm.'),
    ('PortillonBarreaux', 'Open bar pedestrian gate', 'Matches the open bar swing gate, 100 x 160 cm.'),
    ('CoulissantLames', 'Horizontal slat sliding gate', 'Close-fitting horizontal slats, 400 cm opening, 160 cm high.'),
    ('CoulissantLisse', 'Plain sliding gate', 'One solid sheet, no centre upright, 400 cm opening, 160 cm high.'),
    ('ClotureRigide', 'Rigid panel fence', 'Welded mesh panel with stiffening folds, 180 cm sections, 153 cm high.'),
    ('ClotureLames', 'Aluminium slat fence', 'Aluminium slats between posts, 180 cm sections, 150 cm high.'),
    ('GardeCorpsBarreaux', 'Bar railing', 'Handrail and vertical bars, 100 cm high.'),
    ('GardeCorpsVerre', 'Glass railing', 'Laminated glass held between posts, 100 cm high.'),
    ('BriseVueLames', 'Solid slat privacy screen', 'Solid slats that stop the eye, 180 x 180 cm.'),
    ('BriseVueDecor', 'Decorative panel privacy screen', 'A panel cut with a pattern, 180 x 180 cm.'),
    ('MuretEnduit', 'Rendered wall with coping', 'A 200 x 80 cm wall, rendered and topped with a coping.'),
    ('MuretPierre', 'Stone-faced wall', 'A 200 x 80 cm wall clad with stone facing.'),
    ('VoletBattant', 'Slatted hinged shutters', 'The pair, vertical slats with ledges and brace, 120 x 135 cm.'),
    ('VoletPersienne', 'Louvred shutters', 'The pair, louvres on both sides of a middle rail, 120 x 135 cm.');
-- Names under the keys of the listings: "id_" + keyword, "type_" + type, "color_" + colour.
INSERT INTO T_TRAD_EN (id, name, description)
    SELECT 'id_' || id, name, description FROM T_TRAD_EN WHERE id IN (SELECT id FROM T_INDEX);
INSERT INTO T_TRAD_EN (id, name, description)
    SELECT 'type_' || id, name, description FROM T_TRAD_EN WHERE id IN (SELECT type FROM T_INDEX);
INSERT INTO T_TRAD_EN (id, name, description)
    SELECT 'color_' || substr(id, length('[coloris]') + 1), EN, NULL FROM T_TRAD WHERE id LIKE '[coloris]%';
-- The catalogue's colour tab.
INSERT INTO T_TRAD_EN (id, name, description) VALUES
    ('menu_couleurs', 'Colours', 'The shades of the customizable zones of the product shown.');

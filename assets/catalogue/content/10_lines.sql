-- What each product offers: the product lines given to the configuration menu, the groups
-- their option lists may name, and the panel families of the panel catalogue.

-- T_GROUPS: a group name in an option list stands for all its members (one per row).
INSERT INTO T_GROUPS (grp, ref) VALUES
    ('RAL_STANDARD', 'RAL7016'),
    ('RAL_STANDARD', 'RAL9005'),
    ('RAL_STANDARD', 'RAL9016'),
    ('RAL_STANDARD', 'RAL7035'),
    ('RAL_STANDARD', 'RAL7022'),
    ('RAL_STANDARD', 'RAL6005'),
    ('RAL_STANDARD', 'RAL1015'),
    ('RAL_STANDARD', 'RAL8017'),
    ('RAL_STANDARD', 'RAL3004'),
    ('RAL_ALU', 'RAL9006'),
    ('RAL_ALU', 'RAL9007'),
    ('SABLES', 'noir_sable'),
    ('SABLES', 'gris_sable'),
    ('SABLES', 'brun_sable'),
    ('BOIS', 'bois_chene_dore'),
    ('BOIS', 'bois_noyer'),
    ('ENDUITS', 'enduit_blanc_casse'),
    ('ENDUITS', 'enduit_ton_pierre'),
    ('ENDUITS', 'enduit_gris_perle'),
    ('TOLES_PLEINES', 'tal_lisse'),
    ('TOLES_PLEINES', 'tal_martelee'),
    ('TOLES_PLEINES', 'tap_2s18mm'),
    ('TOLES_PLEINES', 'tap_rainuresF'),
    ('TOLES_PLEINES', 'tal_nervuree'),
    ('TOLES_AJOUREES', 'taa_lignesF'),
    ('TOLES_AJOUREES', 'tp_ronds'),
    ('TOLES_AJOUREES', 'tp_carresF'),
    ('LAMES_ALU', 'lame_horizontaleF'),
    ('LAMES_ALU', 'lame_persienneF'),
    ('LAMES_COMPOSITE', 'composite_gris'),
    ('LAMES_COMPOSITE', 'composite_brun'),
    ('DECORS', 'decor_vague'),
    ('DECORS', 'decor_bambou'),
    ('DECORS', 'decor_feuillage');

-- T_PRODUCTLINES: one row per variant of a product (modele = its keyword). Each option column
-- lists what the variant offers for that selection, separated by ", ": colours (coloris),
-- forms of the top rail (formes), sheet infills (toles), panels (lames) and the strips between
-- panels (entreLames). A product with several rows offers different options per colour family:
-- the menu keeps the rows that accept the current choices.
INSERT INTO T_PRODUCTLINES (type, gamme, modele, coloris, formes, toles, lames, entreLames) VALUES
    ('Portail', 'Contemporain', 'PortailLisse', 'RAL_STANDARD, SABLES', 'AA, EA, DA, GA, L, J', 'TOLES_PLEINES, TOLES_AJOUREES', NULL, NULL),
    ('Portail', 'Contemporain', 'PortailLisse', 'BOIS', 'AA, EA', 'tal_lisse, tap_2s18mm', NULL, NULL),
    ('Portail', 'Tradition', 'PortailAjoureBarreaux', 'RAL_STANDARD, SABLES', 'AA, EA, DA, GA', NULL, NULL, NULL),
    ('Portail', 'Contemporain', 'PortailSemiAjoure', 'RAL_STANDARD, RAL_ALU', 'AA, EA, DA', 'tal_lisse, taa_lignesF, tp_ronds, v_depoli', NULL, NULL),
    ('Portillon', 'Contemporain', 'PortillonLisse', 'RAL_STANDARD, SABLES', 'AA, EA, GA', 'TOLES_PLEINES, taa_lignesF', NULL, NULL),
    ('Portillon', 'Contemporain', 'PortillonLisse', 'BOIS', 'AA', 'tal_lisse', NULL, NULL),
    ('Portillon', 'Tradition', 'PortillonBarreaux', 'RAL_STANDARD', 'AA, EA', 'tal_lisse, tap_2s18mm', NULL, NULL),
    ('PortailCoulissant', 'Contemporain', 'CoulissantLames', 'RAL_STANDARD, SABLES, BOIS', NULL, NULL, 'LAMES_ALU, LAMES_COMPOSITE', 'bois_pin, bois_ipe, alu_brosse, alu_anodise, alu_cannele'),
    ('PortailCoulissant', 'Contemporain', 'CoulissantLisse', 'RAL_STANDARD, SABLES', NULL, 'TOLES_PLEINES', NULL, NULL),
    ('PortailCoulissant', 'Contemporain', 'CoulissantLisse', 'BOIS', NULL, 'tal_lisse', NULL, NULL),
    ('Cloture', 'Essentiel', 'ClotureRigide', 'RAL7016, RAL6005, RAL9005, RAL9010', NULL, NULL, NULL, NULL),
    ('Cloture', 'Contemporain', 'ClotureLames', 'RAL_STANDARD, BOIS', NULL, NULL, 'LAMES_ALU, LAMES_COMPOSITE', 'bois_pin, alu_brosse, alu_anodise, alu_cannele'),
    ('GardeCorps', 'Tradition', 'GardeCorpsBarreaux', 'RAL_STANDARD, SABLES', NULL, NULL, NULL, NULL),
    ('GardeCorps', 'Contemporain', 'GardeCorpsVerre', 'RAL_ALU, RAL7016, RAL9005', NULL, 'v_depoli, v_clair', NULL, NULL),
    ('BriseVue', 'Contemporain', 'BriseVueLames', 'RAL_STANDARD, BOIS', NULL, NULL, 'LAMES_ALU, LAMES_COMPOSITE', NULL),
    ('BriseVue', 'Décor', 'BriseVueDecor', 'RAL7016, RAL9005, gris_sable, brun_sable', NULL, NULL, 'DECORS', NULL),
    ('Maconnerie', 'Murets', 'MuretEnduit', 'ENDUITS', NULL, NULL, NULL, NULL),
    ('Maconnerie', 'Murets', 'MuretPierre', 'parement_calcaire, parement_ardoise', NULL, NULL, NULL, NULL),
    ('Volet', 'Tradition', 'VoletBattant', 'RAL_STANDARD, RAL5014, BOIS', NULL, NULL, 'lame_verticale, lame_persienneF', NULL),
    ('Volet', 'Tradition', 'VoletPersienne', 'RAL_STANDARD', NULL, NULL, 'lame_persienneF', NULL);

-- T_LAMES: the panel catalogue by family, listed whatever the product (menu "Nuancier lames").
INSERT INTO T_LAMES (lames, famille) VALUES
    ('lame_horizontaleF', 'Aluminium'),
    ('lame_persienneF', 'Aluminium'),
    ('lame_verticale', 'Aluminium'),
    ('composite_gris', 'Composite'),
    ('composite_brun', 'Composite'),
    ('decor_vague', 'Motifs'),
    ('decor_bambou', 'Motifs'),
    ('decor_feuillage', 'Motifs');

-- Interface colours and text sizes by style id. A row without a colour or a size keeps the one
-- of the row before it (the reader carries values over from row to row).

-- T_UICOLORS: four numbers 0..255 (red, green, blue, alpha), with or without parentheses.
INSERT INTO T_UICOLORS (id, imgColor, txtColor) VALUES
    ('fond', '(244, 246, 247, 255)', '(33, 37, 41, 255)'),
    ('bandeau', '0, 94, 132, 255', '255, 255, 255, 255'),
    ('bouton', '(0, 94, 132, 255)', '(255, 255, 255, 255)'),
    ('boutonActif', '(0, 140, 186, 255)', NULL),
    ('boutonInactif', '(173, 181, 189, 255)', '(108, 117, 125, 255)'),
    ('bientot', '(255, 193, 7, 255)', '(33, 37, 41, 255)'),
    ('indisponible', '(206, 212, 218, 160)', '(134, 142, 150, 255)'),
    ('titre', NULL, '(0, 94, 132, 255)'),
    ('panneau', '(255, 255, 255, 230)', '(33, 37, 41, 255)'),
    ('alerte', '(220, 53, 69, 255)', '(255, 255, 255, 255)');

-- T_UITEXTS: font sizes; the first row without a size would take 27.
INSERT INTO T_UITEXTS (id, size) VALUES
    ('titre', 34),
    ('sousTitre', 27),
    ('menu', 24),
    ('bouton', 22),
    ('boutonSecondaire', NULL),
    ('legende', 18),
    ('note', NULL);

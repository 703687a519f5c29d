-- T_TRAD: the display texts of every option, by reference "[" + selection id + "]" + value, in
-- French (FR) and English (EN), with its availability (Dispo: 2 available, 1 available soon,
-- 0 unavailable) and how its button looks (displayParam: key=value pairs joined by ";"):
--   h=90        button height
--   div=30/35   picture over the left 30 %, text from 35 % (div=0: layout left as it is)
--   img=TEX     picture = the option's texture (T_TEXTURES.texture); img=<path>: that picture
--   pa=no       the picture does not keep its aspect ratio
-- The menu looks options up by the level where their path ends ("[NIV2]RAL7016" for a colour);
-- those rows are made from these ones in 41_menu_translations.sql.

-- Colours. RAL5014 has no Dispo on purpose: the menu leaves it out.
INSERT INTO T_TRAD (id, FR, EN, Dispo, displayParam) VALUES
    ('[coloris]RAL7016', 'Gris anthracite RAL 7016', 'Anthracite grey RAL 7016', '2', 'h=90;div=30/35;img=TEX'),
    ('[coloris]RAL9005', 'Noir foncé RAL 9005', 'Jet black RAL 9005', '2', 'h=90;div=30/35;img=TEX'),
    ('[coloris]RAL9016', 'Blanc signalisation RAL 9016', 'Traffic white RAL 9016', '2', 'h=90;div=30/35;img=TEX'),
    ('[coloris]RAL7035', 'Gris clair RAL 7035', 'Light grey RAL 7035', '2', 'h=90;div=30/35;img=TEX'),
    ('[coloris]RAL7022', 'Gris terre d''ombre RAL 7022', 'Umbra grey RAL 7022', '2', 'h=90;div=30/35;img=TEX'),
    ('[coloris]RAL6005', 'Vert mousse RAL 6005', 'Moss green RAL 6005', '2', 'h=90;div=30/35;img=TEX'),
    ('[coloris]RAL1015', 'Ivoire clair RAL 1015', 'Light ivory RAL 1015', '2', 'h=90;div=30/35;img=TEX'),
    ('[coloris]RAL8017', 'Brun chocolat RAL 8017', 'Chocolate brown RAL 8017', '2', 'h=90;div=30/35;img=TEX'),
    ('[coloris]RAL3004', 'Rouge pourpre RAL 3004', 'Purple red RAL 3004', '1', 'h=90;div=30/35;img=TEX'),
    ('[coloris]RAL9006', 'Aluminium blanc RAL 9006', 'White aluminium RAL 9006', '2', 'h=90;div=30/35;img=UI/swatch_RAL9006'),
    ('[coloris]RAL9007', 'Aluminium gris RAL 9007', 'Grey aluminium RAL 9007', '2', 'h=90;div=30/35;img=UI/swatch_RAL9007'),
    ('[coloris]RAL9010', 'Blanc pur RAL 9010', 'Pure white RAL 9010', '2', 'h=90;div=30/35;img=UI/swatch_RAL9010'),
    ('[coloris]RAL5014', 'Bleu pigeon RAL 5014', 'Pigeon blue RAL 5014', NULL, 'h=90;div=30/35;img=UI/swatch_RAL5014'),
    ('[coloris]noir_sable', 'Noir sablé', 'Fine-texture black', '2', 'h=90;div=30/35;img=TEX;pa=no'),
    ('[coloris]gris_sable', 'Gris anthracite sablé', 'Fine-texture anthracite grey', '2', 'h=90;div=30/35;img=TEX;pa=no'),
    ('[coloris]brun_sable', 'Brun sablé', 'Fine-texture brown', '2', 'h=90;div=30/35;img=TEX;pa=no'),
    ('[coloris]bois_chene_dore', 'Chêne doré', 'Golden oak', '2', 'h=90;div=30/35;img=TEX'),
    ('[coloris]bois_noyer', 'Noyer', 'Walnut', '2', 'h=90;div=30/35;img=TEX'),
    ('[coloris]enduit_blanc_casse', 'Enduit blanc cassé', 'Off-white render', '2', 'h=90;div=30/35;img=TEX'),
    ('[coloris]enduit_ton_pierre', 'Enduit ton pierre', 'Stone-coloured render', '2', 'h=90;div=30/35;img=TEX'),
    ('[coloris]enduit_gris_perle', 'Enduit gris perle', 'Pearl grey render', '2', 'h=90;div=30/35;img=TEX'),
    ('[coloris]parement_calcaire', 'Parement pierre calcaire', 'Limestone cladding', '2', 'h=90;div=30/35;img=TEX'),
    ('[coloris]parement_ardoise', 'Parement ardoise', 'Slate cladding', '1', 'h=90;div=30/35;img=TEX');

-- Forms of the top rail (and of the intermediate rail for the single letters).
INSERT INTO T_TRAD (id, FR, EN, Dispo, displayParam) VALUES
    ('[formes]AA', 'Droit', 'Straight', '2', 'h=110;img=UI/forme_AA;pa=no'),
    ('[formes]EA', 'Cintré', 'Arched', '2', 'h=110;img=UI/forme_EA;pa=no'),
    ('[formes]DA', 'Chapeau de gendarme', 'Double curve', '2', 'h=110;img=UI/forme_DA;pa=no'),
    ('[formes]GA', 'Concave (l''arc vers le bas)', 'Concave', '2', 'h=110;div=45/50;img=UI/forme_GA'),
    ('[formes]L', 'Cintré, traverse en contre-arc', 'Arched, counter-arched rail', '2', 'h=110;div=45/50;img=UI/forme_L'),
    ('[formes]J', 'Gendarme, traverse inversée', 'Double curve, inverted rail', '1', 'h=110;div=45/50;img=UI/forme_J');

-- Sheet infills. tp_carresF is withdrawn from sale (Dispo 0).
INSERT INTO T_TRAD (id, FR, EN, Dispo, displayParam) VALUES
    ('[toles]tal_lisse', 'Tôle pleine lisse', 'Plain smooth sheet', '2', 'h=80;div=30/35;img=TEX;pa=no'),
    ('[toles]tal_martelee', 'Tôle pleine martelée', 'Plain hammered sheet', '2', 'h=80;div=0'),
    ('[toles]tal_nervuree', 'Tôle pleine nervurée', 'Plain ribbed sheet', '2', 'h=80;div=0'),
    ('[toles]tap_rainuresF', 'Tôle à rainures en V, tous les 10 cm', 'Sheet with V grooves every 10 cm', '1', 'h=80;div=0'),
    ('[toles]tap_2s18mm', 'Tôle à panneaux, 2 sillons de 18 mm', 'Panelled sheet, two 18 mm grooves', '2', 'h=80;div=30/35;img=TEX;pa=no'),
    ('[toles]taa_lignesF', 'Tôle ajourée à lignes', 'Slotted sheet', '2', 'h=80;div=30/35;img=TEX;pa=no'),
    ('[toles]tp_ronds', 'Tôle perforée, trous ronds', 'Perforated sheet, round holes', '2', 'h=80;div=30/35;img=TEX;pa=no'),
    ('[toles]tp_carresF', 'Tôle perforée, trous carrés', 'Perforated sheet, square holes', '0', 'h=80;div=30/35;img=TEX;pa=no'),
    ('[toles]v_depoli', 'Verre feuilleté dépoli', 'Frosted laminated glass', '2', 'h=80;div=30/35;img=TEX'),
    ('[toles]v_clair', 'Verre feuilleté clair', 'Clear laminated glass', '2', 'h=80;div=30/35;img=TEX');

-- Panels and decorative cut panels.
INSERT INTO T_TRAD (id, FR, EN, Dispo, displayParam) VALUES
    ('[lames]lame_horizontaleF', 'Lames horizontales', 'Horizontal slats', '2', 'h=90;div=30/35;img=TEX'),
    ('[lames]lame_persienneF', 'Lames persiennées', 'Louvred slats', '2', 'h=90;div=30/35;img=TEX'),
    ('[lames]lame_verticale', 'Lames verticales', 'Vertical slats', '2', 'h=90;div=30/35;img=TEX'),
    ('[lames]composite_gris', 'Lames composite gris ardoise', 'Slate grey composite slats', '2', 'h=90;div=30/35;img=TEX'),
    ('[lames]composite_brun', 'Lames composite brun', 'Brown composite slats', '2', 'h=90;div=30/35;img=TEX'),
    ('[lames]decor_vague', 'Motif Vagues', 'Waves pattern', '2', 'h=90;div=30/35;img=TEX;pa=no'),
    ('[lames]decor_bambou', 'Motif Bambou', 'Bamboo pattern', '2', 'h=90;div=30/35;img=TEX;pa=no'),
    ('[lames]decor_feuillage', 'Motif Feuillage', 'Foliage pattern', '1', 'h=90;div=30/35;img=TEX;pa=no');

-- Strips between panels.
INSERT INTO T_TRAD (id, FR, EN, Dispo, displayParam) VALUES
    ('[entreLames]bois_pin', 'Pin autoclave', 'Treated pine', '2', 'h=80;div=30/35;img=TEX'),
    ('[entreLames]bois_ipe', 'Ipé', 'Ipe', '2', 'h=80;div=30/35;img=TEX'),
    ('[entreLames]alu_brosse', 'Aluminium brossé', 'Brushed aluminium', '2', 'h=80;div=30/35;img=TEX'),
    ('[entreLames]alu_anodise', 'Aluminium anodisé', 'Anodised aluminium', '2', 'h=80;div=30/35;img=TEX'),
    ('[entreLames]alu_cannele', 'Aluminium cannelé', 'Fluted aluminium', '2', 'h=80;div=0');

-- Menu entries: root entries ([NIV0]), intermediate levels and zones.
INSERT INTO T_TRAD (id, FR, EN, Dispo, displayParam) VALUES
    ('[NIV0]Formes', 'Formes', 'Shapes', '2', 'h=120;div=40/45;img=UI/menu_formes'),
    ('[NIV0]Couleurs', 'Couleurs', 'Colours', '2', 'h=120;div=40/45;img=UI/menu_couleurs'),
    ('[NIV0]Remplissage', 'Remplissage', 'Infill', '2', 'h=120;div=40/45;img=UI/menu_remplissage'),
    ('[NIV0]Lames', 'Lames', 'Slats', '2', 'h=120;div=40/45;img=UI/menu_lames'),
    ('[NIV0]Finitions', 'Finitions', 'Finishes', '2', 'h=120;div=40/45;img=UI/menu_finitions'),
    ('[NIV0]Nuancier lames', 'Nuancier des lames', 'Panel samples', '2', 'h=120;div=40/45;img=UI/menu_nuancier'),
    ('[NIV1]Teintes RAL', 'Teintes RAL', 'RAL colours', '2', 'h=70'),
    ('[NIV1]Finitions sablées', 'Finitions sablées', 'Fine-texture finishes', '2', 'h=70'),
    ('[NIV1]Décors bois', 'Décors bois', 'Wood-look finishes', '2', 'h=70'),
    ('[NIV1]Enduits et parements', 'Enduits et parements', 'Renders and cladding', '2', 'h=70'),
    ('[NIV1]Entre-lames', 'Entre-lames', 'Strips between panels', '2', 'h=70'),
    ('[NIV1]Aluminium', 'Aluminium', 'Aluminium', '2', 'h=70'),
    ('[NIV1]Composite', 'Composite', 'Composite', '2', 'h=70'),
    ('[NIV1]Motifs', 'Motifs décoratifs', 'Decorative patterns', '2', 'h=70'),
    ('[NIV1]Z#1', 'Soubassement', 'Lower panel', '2', 'h=80;div=25/30;img=UI/menu_zones'),
    ('[NIV1]Z#2', 'Partie haute', 'Upper panel', '2', 'h=80;div=25/30;img=UI/menu_zones'),
    ('[NIV1]Z#All', 'Toutes les zones', 'All zones', '2', 'h=80;div=25/30;img=UI/menu_zones'),
    ('[NIV2]Bois', 'Bois', 'Wood', '2', 'h=70'),
    ('[NIV2]Aluminium', 'Aluminium', 'Aluminium', '2', 'h=70');

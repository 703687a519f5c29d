-- T_TEXTURES: how each texture reference is placed on a material.
--   texture         resource path; empty: "coloris/" + ref; "(r, g, b)": a plain colour
--   tailleX/Y       real size of one pattern repeat in metres
--   channel         material slot (empty: _MainTex)
--   blendMode       Opaque, Cutout, Transparent or UnChanged (empty: left as it is)
--   alignment       uv, uvMax, uvMaxX, uvMaxY, uvMaxXY, uvMinX, uvCentered, uvCenteredX,
--                   uvCenteredY, uvRandom, uvRandomX, uvRandomY, extendMaxCentered,
--                   extendMaxSideCentered
--   orientation     turning of the pattern in degrees (empty: the material's own)
--   anchorModifier  CW or CCW: the turning direction of an element's orientation modifier
--   linked          handed back to the caller
-- A reference ending with "F" is an oriented texture: its scale follows its turning and the
-- elements' "f" modifiers apply to it. RAL5014 has no row on purpose: it is placed with the
-- default row, from "coloris/RAL5014".

-- Powder-coat colours (applied to the detail slot over the whole product).
INSERT INTO T_TEXTURES (ref, texture, tailleX, tailleY, channel, blendMode, alignment, orientation, anchorModifier, linked) VALUES
    ('RAL7016', 'coloris/RAL7016', '1', '1', '_DetailAlbedoMap', 'Opaque', 'uv', NULL, NULL, NULL),
    ('RAL9005', 'coloris/RAL9005', '1', '1', '_DetailAlbedoMap', 'Opaque', 'uv', NULL, NULL, NULL),
    ('RAL9016', 'coloris/RAL9016', '1', '1', '_DetailAlbedoMap', 'Opaque', 'uv', NULL, NULL, NULL),
    ('RAL7035', 'coloris/RAL7035', '1', '1', '_DetailAlbedoMap', 'Opaque', 'uv', NULL, NULL, NULL),
    ('RAL7022', 'coloris/RAL7022', '1', '1', '_DetailAlbedoMap', 'Opaque', 'uv', NULL, NULL, NULL),
    ('RAL6005', 'coloris/RAL6005', '1', '1', '_DetailAlbedoMap', 'Opaque', 'uv', NULL, NULL, NULL),
    ('RAL1015', 'coloris/RAL1015', '1', '1', '_DetailAlbedoMap', 'Opaque', 'uv', NULL, NULL, NULL),
    ('RAL8017', 'coloris/RAL8017', '1', '1', '_DetailAlbedoMap', 'Opaque', 'uv', NULL, NULL, NULL),
    ('RAL3004', 'coloris/RAL3004', '1', '1', '_DetailAlbedoMap', 'Opaque', 'uv', NULL, NULL, NULL),
    ('RAL9006', '', '1', '1', '_DetailAlbedoMap', '', 'uv', NULL, NULL, NULL),
    ('RAL9007', '', '1', '1', '_DetailAlbedoMap', '', 'uv', NULL, NULL, NULL),
    ('RAL9010', NULL, '1', '1', '_DetailAlbedoMap', NULL, 'uv', NULL, NULL, NULL);

-- Fine-textured finishes, wood-look laminates, renders and stone cladding.
INSERT INTO T_TEXTURES (ref, texture, tailleX, tailleY, channel, blendMode, alignment, orientation, anchorModifier, linked) VALUES
    ('noir_sable', 'coloris/noir_sable', '0.25', '0.25', '_DetailAlbedoMap', 'Opaque', 'uvRandom', NULL, NULL, NULL),
    ('gris_sable', 'coloris/gris_sable', '0.25', '0.25', '_DetailAlbedoMap', 'Opaque', 'uvRandom', NULL, NULL, NULL),
    ('brun_sable', 'coloris/brun_sable', '0.25', '0.25', '_DetailAlbedoMap', 'Opaque', 'uvRandom', NULL, NULL, NULL),
    ('bois_chene_dore', 'coloris/bois_chene_dore', '1.2', '0.2', '_DetailAlbedoMap', 'Opaque', 'uvRandomX', '0', NULL, 'bois'),
    ('bois_noyer', 'coloris/bois_noyer', '1.2', '0.2', '_DetailAlbedoMap', 'Opaque', 'uvRandomY', '90', NULL, 'bois'),
    ('enduit_blanc_casse', 'coloris/enduit_blanc_casse', '1.0', '1.0', '_MainTex', 'Opaque', 'uvRandom', NULL, NULL, NULL),
    ('enduit_ton_pierre', 'coloris/enduit_ton_pierre', '1.0', '1.0', '_MainTex', 'Opaque', 'uvRandom', NULL, NULL, NULL),
    ('enduit_gris_perle', 'coloris/enduit_gris_perle', '1.0', '1.0', '_MainTex', 'Opaque', 'uvRandom', NULL, NULL, NULL),
    ('parement_calcaire', 'coloris/parement_calcaire', '0.8', '0.4', '_MainTex', 'Opaque', 'uvMaxXY', NULL, NULL, NULL),
    ('parement_ardoise', 'coloris/parement_ardoise', '0.6', '0.3', '_MainTex', 'Opaque', 'uvCenteredX', '0', NULL, NULL);

-- Sheet infills (toles). "pleine" and "tp_aucun" are what the sheet selections put on the
-- complementary sheet group: a full plain sheet, and no perforation. The hammered, grooved and
-- ribbed sheets are a plain sheet given a normal map (_BumpMap, placed like the main texture).
INSERT INTO T_TEXTURES (ref, texture, tailleX, tailleY, channel, blendMode, alignment, orientation, anchorModifier, linked) VALUES
    ('tal_lisse', '(200, 200, 200)', '1', '1', '_MainTex', 'Opaque', 'uv', NULL, NULL, NULL),
    ('tal_martelee', 'textures/toles/martele_nm', '0.3', '0.3', '_BumpMap', NULL, 'uvCentered', NULL, NULL, NULL),
    ('tal_nervuree', 'textures/toles/nervures_nm', '0.25', '0.25', '_BumpMap', NULL, 'uv', NULL, NULL, NULL),
    ('tap_rainuresF', 'textures/toles/rainures_nm', '0.4', '0.4', '_BumpMap', NULL, 'uvMaxY', '0', 'CW', NULL),
    ('tap_2s18mm', 'textures/toles/panneaux_2s', '1.0', '0.5', '_MainTex', 'Opaque', 'uvMaxXY', NULL, NULL, 'pleine'),
    ('taa_lignesF', 'textures/toles/lignes', '0.4', '0.4', '_MainTex', 'Cutout', 'uvMaxX', '0', 'CW', NULL),
    ('tp_ronds', 'textures/toles/perforee_ronds', '0.2', '0.2', '_MainTex', 'Cutout', 'uvCenteredX', '45', NULL, NULL),
    ('tp_carresF', 'textures/toles/perforee_carres', '0.2', '0.2', '_MainTex', 'Cutout', 'uvMaxY', '45', 'CCW', NULL),
    ('v_depoli', 'textures/verre/depoli', '0.5', '0.5', '_MainTex', 'Transparent', 'uv', NULL, NULL, NULL),
    ('v_clair', '(235, 244, 246)', '1', '1', '_MainTex', 'Transparent', 'uv', NULL, NULL, NULL),
    ('pleine', '(214, 214, 214)', '1', '1', '_MainTex', 'Opaque', 'uv', NULL, NULL, NULL),
    ('tp_aucun', '(255, 255, 255)', '1', '1', '_MainTex', 'UnChanged', 'uv', NULL, NULL, NULL);

-- Panels (lames), placed over the domains of a product face, and decorative cut panels.
INSERT INTO T_TEXTURES (ref, texture, tailleX, tailleY, channel, blendMode, alignment, orientation, anchorModifier, linked) VALUES
    ('lame_horizontaleF', 'textures/lames/horizontales', '1.0', '0.9', '_MainTex', 'Opaque', 'uvMax', '0', 'CW', 'entreLames'),
    ('lame_persienneF', 'textures/lames/persienne', '0.5', '0.4', '_MainTex', 'Opaque', 'uvMaxX', '0', 'CCW', NULL),
    ('lame_verticale', 'textures/lames/verticales', '0.6', '1.0', '_MainTex', 'Opaque', 'uvCenteredY', NULL, NULL, NULL),
    ('composite_gris', 'textures/lames/composite_gris', '2.0', '0.9', '_MainTex', 'Opaque', 'uvRandomY', NULL, NULL, 'entreLames'),
    ('composite_brun', 'textures/lames/composite_brun', '2.0', '0.9', '_MainTex', 'Opaque', 'uvMinX', NULL, NULL, 'entreLames'),
    ('decor_vague', 'textures/decors/vague', '1.8', '1.8', '_MainTex', 'Cutout', 'extendMaxCentered', NULL, NULL, NULL),
    ('decor_bambou', 'textures/decors/bambou', '1.8', '1.8', '_MainTex', 'Cutout', 'uvCentered', NULL, NULL, NULL),
    ('decor_feuillage', 'textures/decors/feuillage', '0.9', '0.9', '_MainTex', 'Cutout', 'extendMaxSideCentered', '0', NULL, NULL);

-- Strips between panels (entreLames): wood ("bois_...": outer and inner sheets) or aluminium,
-- brushed, anodised or fluted (a normal map of the profile's flutes along the strip).
INSERT INTO T_TEXTURES (ref, texture, tailleX, tailleY, channel, blendMode, alignment, orientation, anchorModifier, linked) VALUES
    ('bois_pin', 'textures/bois/pin', '1.0', '0.12', '_MainTex', 'Opaque', 'uvRandomX', NULL, NULL, NULL),
    ('bois_ipe', 'textures/bois/ipe', '1.0', '0.12', '_MainTex', 'Opaque', 'uvRandom', NULL, NULL, NULL),
    ('alu_brosse', 'textures/toles/alu_brosse', '0.5', '0.5', '_MainTex', 'Opaque', 'uv', NULL, NULL, NULL),
    ('alu_anodise', '(172, 170, 166)', '1', '1', '_MainTex', 'Opaque', 'uv', NULL, NULL, NULL),
    ('alu_cannele', 'textures/profils/cannelures_nm', '0.12', '0.12', '_BumpMap', NULL, 'uvCenteredY', NULL, NULL, NULL);

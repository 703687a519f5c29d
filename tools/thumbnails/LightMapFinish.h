#pragma once
// Turns a light-map occlusion bake into the grey picture the catalogue's light map is: the bake
// may be made at a multiple of the map's size (more samples of thin bars); each texel takes the
// mean of the samples a surface covered, from both viewers. Texels no surface reached (the gaps
// between bars) take the value of the nearest reached one, so that filtering at a bar's edge and
// smaller mip levels never mix in a colour that belongs to nothing.
#include "platform/render/OcclusionBake.h"
#include "platform/resources/Picture.h"

namespace Quorvel::Thumbnails::LightMapFinish {

// `factor`: how many bake texels per map texel along each axis (the bake's size divided by the
// map's). `strength`: 1 keeps the baked darkening, 0 gives white, in between scales it. Rows top
// first (the top of the product at the top). Empty when the bake does not divide by `factor`.
Engine::Picture Finish(const Engine::OcclusionMap& baked, int factor, float strength);

}  // namespace Quorvel::Thumbnails::LightMapFinish

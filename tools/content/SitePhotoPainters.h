#pragma once
// Painted stand-ins for photos of a customer's site, for the demo and the screenshots: a house
// front seen across its forecourt ("house") and a paved drive between lawns leading to a house
// ("driveway"). The horizon lies a little above the middle, as in a photo taken standing, so that
// products placed on the ground in front of the camera stand plausibly on the painted ground.
#include <string>

#include "content/ImageDescription.h"
#include "platform/resources/Picture.h"

namespace Quorvel::Content::SitePhotoPainters {

using Painter = Engine::Picture (*)(const ImageDescription& desc);

// The painter of a kind ("sitephoto"), or null.
Painter Find(const std::string& kind);

}  // namespace Quorvel::Content::SitePhotoPainters

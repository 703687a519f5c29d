#pragma once
// The demo's printable target pages and the image-target dataset made from them: brochure-like
// pages (header, landscape picture, product drawings, text lines, colour swatches) painted from a
// seed each, written as ARSETS/page_*.png (1024 x 724 pixels, for printing 0.297 m wide), and
// ARSETS/demo.xml with ARSETS/demo.dat describing them for the tracker.
#include <string>
#include <vector>

#include "content/ContentFiles.h"

namespace Quorvel::Content::TargetPages {

struct PageRating {
    std::string name;
    int stars = 0;
    std::vector<std::string> warnings;
};

// Adds the pages and the dataset; the product drawings come from the interface pictures already
// in `files` (a missing one leaves its panel plain). Gives an error text, empty on success.
std::string AddAll(ContentFiles& files, std::vector<PageRating>* ratings = nullptr);

// The page names, in the dataset's order.
std::vector<std::string> PageNames();

}  // namespace Quorvel::Content::TargetPages

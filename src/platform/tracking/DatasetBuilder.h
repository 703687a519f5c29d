#pragma once
// Makes dataset targets from pictures: features at several scales, and a rating of how well
// each picture will track (feature count, spread over the picture, repetitiveness).
#include <optional>
#include <string>
#include <vector>

#include "platform/tracking/TargetDataset.h"
#include "platform/tracking/TrackingTypes.h"

namespace Engine::Tracking {

struct Suitability {
    std::string name;
    int featureCount = 0;
    double spread = 0;          // share of a 8 x 6 grid over the picture holding features, 0..1
    double repetitiveness = 0;  // share of features with a near twin elsewhere in the picture
    int stars = 0;              // 0 (unusable) .. 5
    std::vector<std::string> warnings;
};

// Adds a target made from a grey picture. Fails (false, reason in error) on an empty picture,
// a width that is not positive or a name already in the dataset.
bool AddTarget(TargetDataset& dataset, const std::string& name, const GrayView& picture, double widthM,
               Suitability* rating, std::string* error = nullptr);

// Reads the picture file (PNG, JPEG...) and adds it under its file name without extension.
bool AddTargetFromFile(TargetDataset& dataset, const std::string& imagePath, double widthM, Suitability* rating,
                       std::string* error = nullptr);

}  // namespace Engine::Tracking

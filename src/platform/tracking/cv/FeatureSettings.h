#pragma once
// Feature settings shared by the dataset builder and the detector: both sides must describe
// points the same way for their descriptors to match.

namespace Engine::Tracking {

constexpr int kStoredPictureSide = 1024;   // long side of the picture kept in the data file
constexpr int kFeatureBaseSide = 640;      // long side of the largest scale described
constexpr float kFeatureScaleFactor = 1.25f;
constexpr int kTargetFeatureLevels = 11;   // 640 px down to about 69 px
constexpr int kTargetFeatures = 2000;
constexpr int kTargetFastThreshold = 12;
constexpr int kFeatureEdge = 19;
constexpr int kFeaturePatch = 31;

constexpr int kFrameFeatures = 1200;
constexpr int kFrameFeatureLevels = 6;
constexpr int kFrameFastThreshold = 12;

}  // namespace Engine::Tracking

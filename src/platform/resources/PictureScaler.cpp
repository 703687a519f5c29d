#include "platform/resources/PictureScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// The weights of one target pixel sum to exactly 1 << kWeightBits, so normalising is a shift.
constexpr int kWeightBits = 14;
constexpr int kChannels = Picture::channels;
}  // namespace

PictureScaler::Spans PictureScaler::MakeSpans(int targetCount, int sourceCount) {
    const double step = static_cast<double>(sourceCount) / targetCount;
    Spans spans;
    for (int i = 0; i < targetCount; ++i) {
        const double begin = i * step;
        const double end = std::min<double>((i + 1) * step, sourceCount);
        const int first = std::min(sourceCount - 1, static_cast<int>(begin));
        const int last = std::min(sourceCount - 1, std::max(first, static_cast<int>(std::ceil(end)) - 1));
        spans.first.push_back(first);
        spans.count.push_back(last - first + 1);
        spans.offset.push_back(static_cast<int>(spans.weights.size()));
        std::uint32_t sum = 0;
        std::size_t heaviest = spans.weights.size();
        for (int p = first; p <= last; ++p) {
            const double cover = std::max(0.0, std::min<double>(p + 1, end) - std::max<double>(p, begin)) / std::max(1e-9, end - begin);
            const auto weight = static_cast<std::uint32_t>(std::lround(cover * (1 << kWeightBits)));
            if (heaviest >= spans.weights.size() || weight > spans.weights[heaviest]) heaviest = spans.weights.size();
            spans.weights.push_back(weight);
            sum += weight;
        }
        // Rounding leftovers go to the heaviest weight.
        spans.weights[heaviest] += (1u << kWeightBits) - sum;
    }
    return spans;
}

PictureScaler::PictureScaler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
    : sourceWidth_(std::max(1, sourceWidth)), sourceHeight_(std::max(1, sourceHeight)) {
    targetWidth = std::clamp(targetWidth, 1, sourceWidth_);
    targetHeight = std::clamp(targetHeight, 1, sourceHeight_);
    columns_ = MakeSpans(targetWidth, sourceWidth_);
    rows_ = MakeSpans(targetHeight, sourceHeight_);
    firstTargetOfRow_.assign(static_cast<std::size_t>(sourceHeight_), targetHeight);
    for (int t = targetHeight - 1; t >= 0; --t) {
        for (int k = 0; k < rows_.count[static_cast<std::size_t>(t)]; ++k) {
            firstTargetOfRow_[static_cast<std::size_t>(rows_.first[static_cast<std::size_t>(t)] + k)] = t;
        }
    }
    across_.resize(static_cast<std::size_t>(targetWidth) * kChannels);
    sums_[0].assign(across_.size(), 0);
    sums_[1].assign(across_.size(), 0);
    result_ = Picture(targetWidth, targetHeight);
}

void PictureScaler::PushRow(const std::uint8_t* row) {
    if (nextRow_ >= sourceHeight_) return;
    const int y = nextRow_++;
    const int width = result_.width;
    for (int x = 0; x < width; ++x) {
        const std::uint32_t* w = &columns_.weights[static_cast<std::size_t>(columns_.offset[static_cast<std::size_t>(x)])];
        const std::uint8_t* p = row + static_cast<std::size_t>(columns_.first[static_cast<std::size_t>(x)]) * kChannels;
        std::uint32_t acc[kChannels] = {0, 0, 0, 0};
        for (int k = 0, n = columns_.count[static_cast<std::size_t>(x)]; k < n; ++k, p += kChannels) {
            for (int c = 0; c < kChannels; ++c) acc[c] += p[c] * w[k];
        }
        for (int c = 0; c < kChannels; ++c) {
            across_[static_cast<std::size_t>(x) * kChannels + c] = static_cast<std::uint16_t>((acc[c] + (1u << (kWeightBits - 9))) >> (kWeightBits - 8));
        }
    }
    // A source row feeds at most two target rows when shrinking.
    for (int t = firstTargetOfRow_[static_cast<std::size_t>(y)]; t < result_.height; ++t) {
        const int first = rows_.first[static_cast<std::size_t>(t)];
        const int count = rows_.count[static_cast<std::size_t>(t)];
        if (y < first) break;
        if (y >= first + count) continue;
        std::vector<std::uint32_t>& sum = sums_[t & 1];
        const std::uint32_t weight = rows_.weights[static_cast<std::size_t>(rows_.offset[static_cast<std::size_t>(t)] + (y - first))];
        for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += across_[i] * weight;
        if (y == first + count - 1) Finish(t, sum);
    }
}

void PictureScaler::Finish(int targetRow, std::vector<std::uint32_t>& sum) {
    constexpr int shift = kWeightBits + 8;
    std::uint8_t* target = result_.Pixel(0, targetRow);
    for (std::size_t i = 0; i < sum.size(); ++i) target[i] = static_cast<std::uint8_t>((sum[i] + (1u << (shift - 1))) >> shift);
    std::fill(sum.begin(), sum.end(), 0u);
}

Picture ScalePictureDown(const Picture& image, int width, int height) {
    if (!image.IsValid() || width <= 0 || height <= 0 || (width >= image.width && height >= image.height)) return image;
    PictureScaler scaler(image.width, image.height, width, height);
    for (int y = 0; y < image.height; ++y) scaler.PushRow(image.Pixel(0, y));
    return std::move(scaler.Result());
}

}  // namespace Engine

#pragma once
// Bringing pictures down in size by averaging: each target pixel is the mean of the source area it
// covers (partly covered source pixels count by their share). Rows go in one at a time, so a
// decoder can feed rows as it makes them and the full-size picture never needs to exist.
#include <cstdint>
#include <vector>

#include "platform/resources/Picture.h"

namespace Engine {

class PictureScaler {
public:
    // Target sizes are clamped to the source's (no enlarging).
    PictureScaler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

    // The next source row (RGBA, sourceWidth pixels). Rows beyond sourceHeight are ignored.
    void PushRow(const std::uint8_t* row);
    // Complete once every source row was pushed.
    bool IsComplete() const { return nextRow_ >= sourceHeight_; }
    // The result (its rows not yet reached are black).
    Picture& Result() { return result_; }

private:
    struct Spans {
        std::vector<int> first;
        std::vector<int> count;
        std::vector<int> offset;
        std::vector<std::uint32_t> weights;
    };
    static Spans MakeSpans(int targetCount, int sourceCount);
    void Finish(int targetRow, std::vector<std::uint32_t>& sum);

    int sourceWidth_;
    int sourceHeight_;
    int nextRow_ = 0;
    Spans columns_;
    Spans rows_;
    std::vector<int> firstTargetOfRow_;   // per source row: the first target row it feeds
    std::vector<std::uint16_t> across_;   // the current source row, scaled across, 8 extra bits
    std::vector<std::uint32_t> sums_[2];  // running sums of two neighbouring target rows
    Picture result_;
};

// A smaller copy of `image`; a target no smaller than the source on both sides gives a plain copy.
Picture ScalePictureDown(const Picture& image, int width, int height);

}  // namespace Engine

#include "platform/render/RenderTarget.h"

#include <algorithm>

#include "platform/core/ResourceId.h"

namespace Engine {

RenderTarget::RenderTarget(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)), id_(NextResourceId()) {}

void RenderTarget::SetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

}  // namespace Engine

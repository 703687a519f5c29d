#pragma once
// Places the children one after another in a row (left to right) or a column (top to bottom),
// each keeping its own size, separated by `spacing` and aligned across by childAlignment.
#include <cstdint>

#include "platform/ui/LayoutGroup.h"

namespace Engine {

enum class StackDirection : std::int32_t {
    Horizontal = 0,
    Vertical = 1,
};

class StackLayoutGroup : public ComponentOf<StackLayoutGroup, LayoutGroup> {
public:
    StackDirection direction = StackDirection::Vertical;
    float spacing = 0.0f;

    void ApplyLayout() override;
};

}  // namespace Engine

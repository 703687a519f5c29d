#pragma once
// Implemented by components whose float settings an Animator may drive, by name (the opening of a
// product drives "animationProgress"). A component answers only for the names it knows.
#include <optional>
#include <string_view>

namespace Engine {

class IAnimatedProperties {
public:
    virtual ~IAnimatedProperties() = default;

    // Takes the value and returns true when the component has a property of that name.
    virtual bool SetAnimatedFloat(std::string_view name, float value) = 0;
    // The current value, or none when the component has no property of that name.
    virtual std::optional<float> GetAnimatedFloat(std::string_view name) const = 0;

protected:
    IAnimatedProperties() = default;
    IAnimatedProperties(const IAnimatedProperties&) = default;
    IAnimatedProperties& operator=(const IAnimatedProperties&) = default;
};

}  // namespace Engine

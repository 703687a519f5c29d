// The application configuration, the build manifest, the gallery record and animation
// controllers are JSON from outside. Feeds every reader the same bytes and checks that each either refuses them with
// a reason or gives a result whose every index is safe to follow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "io/AppConfiguration.h"
#include "io/AppGallery.h"
#include "io/BuildVersionManager.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckController(const Engine::AnimatorController& controller) {
    if (controller.IsEmpty()) {
        Check(!controller.GetError().empty());
        Check(controller.GetParameters().empty() && controller.GetDefaultState() == -1);
        return;
    }
    Check(controller.GetError().empty());
    const int states = static_cast<int>(controller.GetStates().size());
    const int parameters = static_cast<int>(controller.GetParameters().size());
    Check(controller.GetDefaultState() >= 0 && controller.GetDefaultState() < states);
    for (const Engine::AnimatorState& state : controller.GetStates()) {
        Check(!state.name.empty() && state.duration >= 0.0f);
        for (const Engine::AnimatorTransition& transition : state.transitions) {
            Check(transition.targetState >= 0 && transition.targetState < states);
            Check(transition.parameter >= -1 && transition.parameter < parameters);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetDefaultSinkEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::string error;
    const auto record = AppConfiguration::FromJson(text, error);
    Check(record.has_value() == error.empty());
    if (record) Check(record->strings.idList.size() == record->strings.valuesList.size());

    error.clear();
    const auto manifest = BuildVersionManager::ParseManifest(text, error);
    Check(manifest.has_value() == error.empty());

    error.clear();
    const auto gallery = AppGallery::FromJson(text, error);
    Check(gallery.has_value() == error.empty());

    CheckController(Engine::AnimatorController::FromJson(text, "fuzz"));
    return 0;
}

/*
 * Erases all stored preferences and saves at once, so that the removal reaches the disk; returns
 * false when saving fails.
 */
#include "project/PlayerPrefManager.h"

#include "platform/core/Log.h"
#include "platform/core/Preferences.h"

namespace Configurator {

bool PlayerPrefManager::ClearSavedData() {
    Engine::Preferences::DeleteAll();
    if (Engine::Preferences::Save()) return true;
    Engine::Log::Error("Stored preferences could not be cleared on disk");
    return false;
}

}  // namespace Configurator

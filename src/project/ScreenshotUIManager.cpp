/*
 * Shows or hides the parent of the screenshot holder as the component is enabled or disabled, and
 * does nothing when the holder or its parent is missing.
 */
#include "project/ScreenshotUIManager.h"

#include "platform/core/SceneObject.h"

namespace Configurator {

ScreenshotUIManager* ScreenshotUIManager::instance = nullptr;

void ScreenshotUIManager::ShowHolder(bool shown) {
    Engine::Image* holder = screenshotHolder.Get();
    if (!holder || !holder->GetObject()->GetParent()) return;
    holder->GetObject()->GetParent()->SetActive(shown);
}

}  // namespace Configurator

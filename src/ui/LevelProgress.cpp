#include "ui/LevelProgress.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Configurator {

void LevelProgress::Gather() {
    content.clear();
    for (int i = 0; i < GetObject()->GetChildCount(); ++i) content.emplace_back(GetObject()->GetChild(i));
}

void LevelProgress::OnEnable() {
    if (!isInitialized) {
        isInitialized = true;
        Gather();
        if (!content.empty() && content.front()) activeUI = content.front()->name;
    }
    SetUI(activeUI);
}

void LevelProgress::SetUI(const std::string& uiName) {
    if (!isInitialized) {
        isInitialized = true;
        Gather();
    }
    bool found = false;
    for (const auto& child : content)
        if (child) {
            const bool match = !found && child->name == uiName;
            child->SetActive(match);
            found = found || match;
        }
    if (found) {
        activeUI = uiName;
    } else if (!content.empty() && content.front()) {
        content.front()->SetActive(true);
        activeUI = content.front()->name;
    }
}

void LevelProgress::SetUI(int id) {
    if (!isInitialized) {
        isInitialized = true;
        Gather();
    }
    if (id < 0 || id >= static_cast<int>(content.size())) {
        Engine::Log::Warning("LevelProgress - no child number " + std::to_string(id));
        return;
    }
    for (std::size_t i = 0; i < content.size(); ++i)
        if (content[i]) content[i]->SetActive(static_cast<int>(i) == id);
    if (content[static_cast<std::size_t>(id)]) activeUI = content[static_cast<std::size_t>(id)]->name;
}

void LevelProgress::NextUI() {
    std::size_t next = content.size();
    for (std::size_t i = 0; i < content.size(); ++i)
        if (content[i] && content[i]->name == activeUI) {
            next = i + 1;
            break;
        }
    for (std::size_t i = 0; i < content.size(); ++i)
        if (content[i]) content[i]->SetActive(i == next);
    activeUI = next < content.size() && content[next] ? content[next]->name : std::string();
}

}  // namespace Configurator

#include "menu/ParametersToUIHandler.h"

#include <algorithm>

#include "catalogue/TranslationManager.h"
#include "menu/DatabaseResultsManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using Quorvel::DynamicParameters::StringParameters;

namespace {
// The first object named `name` below `root`, depth first.
Engine::SceneObject* FindByName(Engine::SceneObject* root, const std::string& name) {
    for (int i = 0; i < root->GetChildCount(); ++i) {
        Engine::SceneObject* child = root->GetChild(i);
        if (child->name == name) return child;
        if (Engine::SceneObject* found = FindByName(child, name)) return found;
    }
    return nullptr;
}
}  // namespace

int PagedToggleList::PageBegin(int count) const { return std::clamp(activeStartIndex, 0, count); }

int PagedToggleList::PageEnd(int count) const { return std::clamp(activeStartIndex + numberOfDisplayedElements, 0, count); }

void PagedToggleList::RaisePageEvents(int count) {
    onShowNextButton.Invoke(activeStartIndex + numberOfDisplayedElements < count);
    onShowPreviousButton.Invoke(activeStartIndex - numberOfDisplayedElements >= 0);
    onPageChange.Invoke(DatabaseResultsManager::PageText(activeStartIndex, numberOfDisplayedElements, count));
}

void PagedToggleList::DropMissing() {
    std::erase_if(activeButtons, [](const Engine::Ref<Engine::SceneObject>& object) { return !object.Get(); });
}

Engine::SceneObject* PagedToggleList::MakeToggle(const std::string& name, const std::string& caption, bool firstOfPage) {
    Engine::SceneObject* prototype = buttonTemplate.Get();
    if (!prototype) return nullptr;
    Engine::SceneObject* copy = Engine::Instantiate(prototype, prototype->GetParent());
    copy->name = name;
    Engine::Toggle* toggle = nullptr;
    if (copy->GetChildCount() > 0) toggle = copy->GetChild(0)->GetComponent<Engine::Toggle>();
    if (!toggle) toggle = copy->GetComponent<Engine::Toggle>();
    if (Engine::SceneObject* label = FindByName(copy, childTextObjectName))
        if (auto* text = label->GetComponent<Engine::Text>()) text->text = caption;
    if (autoActivateFirstInList && firstOfPage && toggle) toggle->SetIsOn(true);
    activeButtons.emplace_back(copy);
    copy->SetActive(true);
    return copy;
}

std::string ParametersToUIHandler::Caption(const StringParameters& row) const {
    if (displayContentFormat.empty()) return row.GetByID(displayContentID);
    std::string caption = displayContentFormat;
    for (std::size_t i = 0; i < displayContentIDs.size(); ++i) {
        const std::string& id = displayContentIDs[i];
        std::string value;
        if (id.rfind("T@", 0) == 0) {
            const std::string column = id.substr(2);
            value = row.GetByID(column);
            value = Quorvel::TranslationManager::GetLocalizedContent("[" + column + "]" + value, value);
        } else {
            value = row.GetByID(id);
        }
        const std::string mark = "{" + std::to_string(i) + "}";
        for (auto at = caption.find(mark); at != std::string::npos; at = caption.find(mark, at + value.size()))
            caption.replace(at, mark.size(), value);
    }
    return caption;
}

void ParametersToUIHandler::SetContent(const std::vector<StringParameters>& list) {
    content = list;
    UpdateUI();
}

void ParametersToUIHandler::UpdateUI() {
    onPreContentUpdate.Invoke();
    Engine::Log::Info("Clear null references in list - Before destroy");
    DropMissing();
    const int count = static_cast<int>(content.size());
    const int begin = PageBegin(count), end = PageEnd(count);
    Engine::Log::Info("Destroy previous buttons, only if they are no longer present");
    std::vector<std::string> names;
    for (int i = begin; i < end; ++i) names.push_back(content[static_cast<std::size_t>(i)].GetByID(objectNameContentID));
    for (const auto& handle : activeButtons)
        if (Engine::SceneObject* object = handle.Get(); object && std::find(names.begin(), names.end(), object->name) == names.end()) {
            object->SetActive(false);
            Engine::Destroy(object);
        }
    std::erase_if(activeButtons, [](const Engine::Ref<Engine::SceneObject>& object) {
        return !object.Get() || !object->activeSelf();
    });
    Engine::Log::Info("Clear null references in list - After destroy");
    Engine::Log::Info("Create and activate new ones");
    for (int i = begin; i < end; ++i) {
        const StringParameters& row = content[static_cast<std::size_t>(i)];
        const std::string name = row.GetByID(objectNameContentID);
        int index = -1;
        for (std::size_t b = 0; b < activeButtons.size(); ++b)
            if (activeButtons[b]->name == name) index = static_cast<int>(b);
        Engine::Log::Info("UIelement: " + name + " has activeButton index " + std::to_string(index));
        if (index < 0) MakeToggle(name, Caption(row), i == begin);
    }
    RaisePageEvents(count);
    onContentUpdate.Invoke();
}

void ListToUIHandler::SetContent(const std::vector<std::string>& list) {
    content = list;
    UpdateUI();
}

void ListToUIHandler::UpdateUI() {
    onPreContentUpdate.Invoke();
    DropMissing();
    for (const auto& handle : activeButtons)
        if (Engine::SceneObject* object = handle.Get()) {
            object->SetActive(false);
            Engine::Destroy(object);
        }
    activeButtons.clear();
    const int count = static_cast<int>(content.size());
    const int begin = PageBegin(count), end = PageEnd(count);
    for (int i = begin; i < end; ++i) {
        const std::string& value = content[static_cast<std::size_t>(i)];
        Engine::SceneObject* made = MakeToggle(value, value, i == begin);
        Engine::Log::Info("UI Element\ntemplate: " + (buttonTemplate.Get() ? buttonTemplate->name : std::string("none")) +
                          "\ntoggle: " + value + "\ntext: " + childTextObjectName + (made ? "" : " (no template)"));
    }
    RaisePageEvents(count);
    onContentUpdate.Invoke();
}

#include "menu/DisplayHierarchy.h"

#include "catalogue/TranslationManager.h"
#include "menu/ConfigDatabaseResults.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void DisplayHierarchy::SetHierarchy(const std::vector<std::string>& hierarchy) {
    Engine::SceneObject* object = GetObject();
    if (!object) return;
    // The path's buttons made so far (destroyed ones drop out): a button may be destroyed while
    // its own click is being handled, so it goes at the end of the frame and is forgotten here.
    std::erase_if(displayedhierarchy, [](const Engine::Ref<Engine::SceneObject>& crumb) { return !crumb.Get(); });
    for (std::size_t m = 0; m < hierarchy.size(); ++m) {
        Engine::SceneObject* crumb = m < displayedhierarchy.size() ? displayedhierarchy[m].Get() : nullptr;
        if (!crumb) {
            if (!refGUI.Get()) {
                Engine::Log::Warning("DisplayHierarchy - no template for the path's buttons");
                return;
            }
            crumb = Engine::Instantiate(refGUI.Get(), object);
            crumb->name = "NIV " + std::to_string(m);
            crumb->SetActive(true);
            crumb->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
        }
        if (crumb->GetChildCount() > 0)
            if (auto* text = crumb->GetChild(0)->GetComponent<Engine::Text>())
                // The entry as its button showed it: its translation at its level, else itself.
                text->text = Quorvel::TranslationManager::GetLocalizedContent("[NIV" + std::to_string(m) + "]" + hierarchy[m], hierarchy[m]);
        if (auto* button = crumb->GetComponent<Engine::Button>()) {
            button->onClick.RemoveAllListeners();
            Engine::Ref<ConfigDatabaseResults> controller = levelController;
            const int level = static_cast<int>(m) + 1;
            button->onClick.AddListener([controller, level] {
                Engine::Log::Info(std::to_string(level));
                ConfigDatabaseResults* menu = controller.Get();
                if (!menu) return;
                menu->BackToLevel(level);
                Engine::Log::Info(std::to_string(menu->maxLevel));
                if (level < menu->maxLevel) menu->ResetMaxMenuLevel();
            });
        }
        if (m >= displayedhierarchy.size()) displayedhierarchy.emplace_back(crumb);
    }
    while (displayedhierarchy.size() > hierarchy.size()) {
        if (Engine::SceneObject* extra = displayedhierarchy.back().Get()) {
            extra->SetActive(false);
            Engine::Destroy(extra);
        }
        displayedhierarchy.pop_back();
    }
}

#include "catalogue/LinkedText.h"

#include "catalogue/LinkedUIManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

void LinkedText::OnEnable() {
    if (LinkedUIManager::isInitialized) RequestProperties();
}

void LinkedText::RequestProperties() {
    Engine::Text* text = GetObject() ? GetObject()->GetComponent<Engine::Text>() : nullptr;
    if (!text) return;
    if (useColorLink) text->color = LinkedUIManager::ColorPropertiesRequest(colorLinkID).GetByID("txtColor");
    if (useTextLink) {
        // A style without a size leaves the text's own size.
        if (const int size = LinkedUIManager::TextPropertiesRequest(textLinkID); size > 0) text->fontSize = static_cast<float>(size);
    }
    UpdateAll();
}

// The painter lays texts out from their fields every frame, so a changed colour or size shows in
// the next frame without anything to invalidate.
void LinkedText::UpdateAll() {}

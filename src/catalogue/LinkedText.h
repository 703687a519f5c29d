#pragma once
// A text that takes its colour and font size from the catalogue's styles (LinkedUIManager). It
// sits on the object of the Text it styles.
#include <string>

#include "platform/core/Component.h"

class LinkedText : public Engine::ComponentOf<LinkedText> {
public:
    bool useColorLink = false;
    std::string colorLinkID;
    bool useTextLink = false;
    std::string textLinkID;

    void RequestProperties();
    // The text is redrawn (the painter draws texts anew every frame).
    void UpdateAll();

protected:
    void OnEnable() override;
};

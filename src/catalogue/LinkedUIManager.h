#pragma once
// The interface's colours and font sizes by style id, read from the catalogue (T_UICOLORS,
// T_UITEXTS) once it is open, and handed to every ColorLink and LinkedText under the manager's
// object. Elements enabled later take theirs at once.
//
// A colour is four numbers 0..255 (red, green, blue, alpha) separated by ",", optionally in
// parentheses. A colour text that is not that is a warning naming the style id and the column;
// that colour keeps the value carried over from the row before, and every other style is read.
#include <optional>
#include <string>

#include "params/ColorParameters.h"
#include "params/IntParameters.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class LinkedUIManager : public Engine::ComponentOf<LinkedUIManager> {
public:
    static LinkedUIManager* instance;
    static bool isInitialized;

    Quorvel::DynamicParameters::ColorParameters imageColorParameters;
    Quorvel::DynamicParameters::ColorParameters textColorParameters;
    Quorvel::DynamicParameters::IntParameters textSizeParameters;

    // "imgColor" and "txtColor" of the style id (white for an id without style).
    static Quorvel::DynamicParameters::ColorParameters ColorPropertiesRequest(const std::string& id);
    // The font size of the style id (0 without one).
    static int TextPropertiesRequest(const std::string& id);

    void RetrieveColorPropertiesFromDB();
    void RetrieveTextPropertiesFromDB();
    // Every ColorLink and LinkedText under the manager's object, inactive ones too, requests its
    // properties.
    void UpdateLinkedUI();

    // The colour of a text "(r, g, b, a)" in 0..255; nothing when it is not four numbers.
    static std::optional<Engine::Color> ParseColor(const std::string& text);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine Initialize();
};

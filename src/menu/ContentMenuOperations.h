#pragma once
// Keeps what the menu wiring hands it: the menu commands, configuration options and codes, and
// the content last shown. Nothing reads them back here.
#include <vector>

#include "params/StringParameters.h"
#include "platform/core/Component.h"

class ContentMenuOperations : public Engine::ComponentOf<ContentMenuOperations> {
public:
    Quorvel::DynamicParameters::StringParameters allMenuCommands;
    Quorvel::DynamicParameters::StringParameters allConfigOptions;
    Quorvel::DynamicParameters::StringParameters allConfigCodes;
    std::vector<Quorvel::DynamicParameters::StringParameters> displayedContent;

    void SetMenuCommands(const Quorvel::DynamicParameters::StringParameters& value) { allMenuCommands = value; }
    void SetConfigOptions(const Quorvel::DynamicParameters::StringParameters& value) { allConfigOptions = value; }
    void SetConfigCodes(const Quorvel::DynamicParameters::StringParameters& value) { allConfigCodes = value; }
    void FilterMenuContent(const std::vector<Quorvel::DynamicParameters::StringParameters>& value) { displayedContent = value; }
};

#pragma once
// Gives the application id selected when the build was made. The builds of this code select
// none: the id is the empty text, and content looked up per application id uses no id folder.
#include <string>

#include "platform/core/Component.h"

class DefineAppManager : public Engine::ComponentOf<DefineAppManager> {
public:
    static std::string activeIdentifier;

    // Sets activeIdentifier to the build's id and returns it.
    static std::string GetID();
};

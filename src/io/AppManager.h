#pragma once
// Marks the object that holds the application-wide components; it has no settings and does
// nothing itself.
#include "platform/core/Component.h"

class AppManager : public Engine::ComponentOf<AppManager> {};

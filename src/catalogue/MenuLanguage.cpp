#include "catalogue/MenuLanguage.h"

#include "platform/core/StaticState.h"

std::string MenuLanguage::activeLanguage = "FR";

namespace {
const bool registered = Engine::StaticState::Register([] { MenuLanguage::activeLanguage = "FR"; });
}

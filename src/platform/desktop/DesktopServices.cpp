#include "platform/desktop/DesktopServices.h"

#include "platform/desktop/SystemDesktopServices.h"

namespace Engine {

namespace {
std::shared_ptr<DesktopServices>& Slot() {
    static std::shared_ptr<DesktopServices> current;
    return current;
}
}  // namespace

DesktopServices& DesktopServices::Current() {
    if (!Slot()) Slot() = std::make_shared<SystemDesktopServices>();
    return *Slot();
}

std::shared_ptr<DesktopServices> DesktopServices::CurrentShared() {
    Current();
    return Slot();
}

void DesktopServices::SetCurrent(std::shared_ptr<DesktopServices> services) { Slot() = std::move(services); }

}  // namespace Engine

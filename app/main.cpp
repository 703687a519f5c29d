#include "platform/core/Log.h"

int main() {
    Engine::Log::Info("Quorvel configurator starting");
    return 0;
}

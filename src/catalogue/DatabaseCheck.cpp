#include "catalogue/DatabaseCheck.h"

#include "catalogue/Database.h"
#include "catalogue/Query.h"
#include "platform/core/Log.h"

namespace Quorvel::Database {

void DatabaseCheck::Run() {
    const std::string result = Query(command).GetResult();
    for (const Condition& condition : conditionalEvents) {
        if (condition.refValue == result) {
            condition.onResult.Invoke();
            return;
        }
    }
}

void DatabaseCheck::Start() {
    if (runOnStart) StartRoutine(RunWhenCatalogueOpen());
}

Engine::Routine DatabaseCheck::RunWhenCatalogueOpen() {
    co_await Engine::Until{[] { return Database::initialized; }};
    try {
        Run();
    } catch (const std::exception& error) {
        Engine::Log::Error("DatabaseCheck " + (GetObject() ? GetObject()->name : std::string()) + ": " + error.what());
    }
}

}  // namespace Quorvel::Database

#pragma once
// Runs one statement and raises the event of the first condition whose refValue equals the
// statement's single result (the first cell of the first row, "" without rows).
#include <string>
#include <vector>

#include "params/StandardEvents.h"
#include "platform/core/Component.h"

namespace Quorvel::Database {

class DatabaseCheck : public Engine::ComponentOf<DatabaseCheck> {
public:
    struct Condition {
        std::string refValue;
        StandardEvents::BasicEvent onResult;
    };

    std::string command;
    std::vector<Condition> conditionalEvents;
    bool runOnStart = false;

    // DatabaseError when `command` cannot be prepared.
    void Run();

protected:
    // With runOnStart: Run() once the main catalogue is open; a failure is logged.
    void Start() override;

private:
    Engine::Routine RunWhenCatalogueOpen();
};

}  // namespace Quorvel::Database

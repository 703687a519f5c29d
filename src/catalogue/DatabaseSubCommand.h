#pragma once
// Turns filter values (the selection of a toggle group) into one condition piece:
//   "(" + column + " " + ccOperator + " " + literal + ")" per non-empty value, joined by
//   " " + multiElementLink + " ", where literal is contentPrefix + value + contentSuffix as a
//   quoted SQL string ("'%A%'"; an apostrophe inside is doubled, so a value stays a value).
// The piece goes out through onSubCommandChanged; a disabled sub-command sends "" so that its
// piece is removed downstream.
#include <string>
#include <vector>

#include "catalogue/ResultSubCommandComponents.h"
#include "catalogue/SubCommandEvent.h"
#include "params/StandardEvents.h"
#include "platform/core/Component.h"

namespace Quorvel::Database {

class DatabaseSubCommand : public Engine::ComponentOf<DatabaseSubCommand> {
public:
    bool isEnabled = true;
    CommandElementType commandElementType = CommandElementType::Where;
    std::string commandElementID;
    ResultSubCommandComponents rsCC;
    // The last filter values received (a copy), used to restore a toggle group's state.
    std::vector<std::string> activefilters;
    SubCommandEvent onSubCommandChanged;
    StandardEvents::StringEvent onActiveFiltersChanged;

    void GenerateSubCommand(const std::string& filter);
    void GenerateSubCommand(const std::vector<std::string>& filters);

    // The condition text for `filters`, without raising anything.
    std::string BuildCondition(const std::vector<std::string>& filters) const;

    // Hands a toggle group over to this filter: the group's run-time listeners go, its toggles
    // are switched off, those showing one of the last filter values are switched back on, and
    // from then on every selection change of the group regenerates this condition. The group type
    // is a template parameter because the menu's groups build on the catalogue, not the reverse.
    template <class ToggleGroupType>
    void AssignToToggleGroupEvent(ToggleGroupType& tg) {
        if (!isEnabled) return;
        tg.onSelectionChanged.RemoveAllListeners();
        tg.SetAllToggles(false);
        tg.SetToggles(activefilters, true);
        using ListHandler = void (DatabaseSubCommand::*)(const std::vector<std::string>&);
        tg.onSelectionChanged.AddListener(this, static_cast<ListHandler>(&DatabaseSubCommand::GenerateSubCommand));
    }
};

}  // namespace Quorvel::Database

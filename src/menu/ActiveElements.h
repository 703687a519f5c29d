#pragma once
// The selections in force for the product being configured (selection id, possibly "id@zone",
// -> values), and which option values are active under the chosen selection id.
#include <cstdint>
#include <string>

#include "params/StringListParameters.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class ActiveElements : public Engine::ComponentOf<ActiveElements> {
public:
    // The last enabled instance.
    static Engine::Ref<ActiveElements> instance;

    std::string activeContentID;
    Quorvel::DynamicParameters::StringListParameters activeContent;
    // The values that became active at the last update.
    Quorvel::DynamicParameters::StringListParameters newItems;
    // (value, true) for each value that becomes active.
    Engine::Event<const std::string&, bool> onUpdate;

    ActiveElements() = default;
    ActiveElements(const ActiveElements& other);

    // Takes `content`, as it is on entry, as the current selections (copied), reporting the values
    // not active before.
    void SetContent(const Quorvel::DynamicParameters::StringListParameters& content);
    void SetActiveContentID(const std::string& id);
    // activeContent holds activeContentID and its list holds `value`.
    bool IsActive(const std::string& value) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Counts SetContent calls, so that one started from inside another's report is noticed.
    std::uint64_t updateCount_ = 0;
};

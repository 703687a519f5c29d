#include "menu/ActiveElements.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"

using Quorvel::DynamicParameters::StringList;
using Quorvel::DynamicParameters::StringListParameters;

Engine::Ref<ActiveElements> ActiveElements::instance;

namespace {
const bool registered = Engine::StaticState::Register([] { ActiveElements::instance = nullptr; });

bool ListHolds(const StringListParameters& bag, const std::string& id, const std::string& value) {
    const auto list = bag.GetByID(id);
    return list && std::find(list->begin(), list->end(), value) != list->end();
}

// New lists with the same values, in order.
StringListParameters DeepCopy(const StringListParameters& content) {
    StringListParameters copy;
    const std::size_t count = std::min(content.idList.size(), content.valuesList.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto& source = content.valuesList[i].list;
        copy.idList.push_back(content.idList[i]);
        copy.valuesList.emplace_back(StringList::MakeList(source ? *source : std::vector<std::string>()));
    }
    return copy;
}
}  // namespace

ActiveElements::ActiveElements(const ActiveElements& other)
    : ComponentOf(other),
      activeContentID(other.activeContentID),
      activeContent(DeepCopy(other.activeContent)),
      newItems(DeepCopy(other.newItems)),
      onUpdate(other.onUpdate) {}

void ActiveElements::OnEnable() {
    (void)registered;
    instance = this;
}

void ActiveElements::OnDisable() { activeContent.Clear(); }

void ActiveElements::SetActiveContentID(const std::string& id) {
    Engine::Log::Info("LOGGING ACTIVE CONTENT ID: " + id);
    activeContentID = id;
}

bool ActiveElements::IsActive(const std::string& value) const {
    return ListHolds(activeContent, activeContentID, value);
}

void ActiveElements::SetContent(const StringListParameters& content) {
    newItems = StringListParameters();
    Engine::Log::Info("UPDATING CONTENT - " + std::to_string(content.idList.size()));
    // One copy, taken first, is both what is reported and what becomes active: the content is the
    // sender's live bag, and listeners of onUpdate may change it meanwhile. A change they make is
    // seen at the next update.
    StringListParameters incoming = DeepCopy(content);
    // A listener may set newer content from inside the report: that call has then made the
    // content active and the new items its own, and this older one stops where it is.
    const std::uint64_t update = ++updateCount_;
    for (std::size_t i = 0; i < incoming.idList.size(); ++i) {
        const std::string& id = incoming.idList[i];
        for (const std::string& value : *incoming.valuesList[i].list) {
            if (ListHolds(activeContent, id, value)) {
                Engine::Log::Info("UPDATING CONFIG - OLD: " + id + " >> " + value);
                continue;
            }
            onUpdate.Invoke(value, true);
            if (updateCount_ != update) return;
            Engine::Log::Info("UPDATING CONFIG - NEW: " + id + " >> " + value);
            const std::size_t at = id.find('@');
            if (at != std::string::npos) {
                const std::string base = id.substr(0, at);
                const std::string zone = id.substr(at + 1);
                Engine::Log::Info("ID contains area indicator " + zone + " for " + base);
                newItems.Remove(base);
            }
            newItems.Register(id, value, false);
        }
    }
    activeContent = std::move(incoming);
}

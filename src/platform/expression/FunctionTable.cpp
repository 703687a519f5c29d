#include "platform/expression/FunctionTable.h"

namespace Engine::Expression {

void FunctionTable::Set(std::string name, CustomFunction function) {
    functions_.insert_or_assign(std::move(name), std::move(function));
}

void FunctionTable::Remove(std::string_view name) {
    auto found = functions_.find(name);
    if (found != functions_.end()) functions_.erase(found);
}

const CustomFunction* FunctionTable::Find(std::string_view name) const {
    if (functions_.empty()) return nullptr;
    auto found = functions_.find(name);
    return found == functions_.end() || !found->second ? nullptr : &found->second;
}

}  // namespace Engine::Expression

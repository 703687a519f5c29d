#include "catalogue/DatabaseCommandConstructor.h"

#include <algorithm>

#include "params/StringTools.h"
#include "platform/core/Log.h"

namespace Quorvel::Database {

namespace {
constexpr const char* kSendCallKey = "SendCommandEvent";

std::string Trimmed(const std::string& text) { return std::string(Tools::StringTools::TrimWhiteSpace(text)); }
}  // namespace

std::string DatabaseCommandConstructor::ObjectName() const { return GetObject() ? GetObject()->name : std::string(); }

void DatabaseCommandConstructor::SetCommandComponentElement(CommandElementType type, const std::string& id,
                                                            const std::string& subcommand) {
    switch (type) {
        case CommandElementType::Where: where.Register(id, subcommand); break;
        case CommandElementType::Table: from.Register(id, subcommand); break;
        case CommandElementType::Column: select.Register(id, subcommand); break;
        case CommandElementType::Order: break;
    }
    if (!IsCallPending(kSendCallKey) && GetObject() && GetObject()->activeInHierarchy())
        ScheduleCall(kSendCallKey, sendDelaySeconds, [this] { SendCommandEventLogged(); });
}

void DatabaseCommandConstructor::SendCommandEvent() {
    if (HasSubscribers(onCommandChanged)) onCommandChanged.Invoke(GenerateDynamicCommand());
    if (HasSubscribers(onSubCommandChanged)) GenerateDynamicCommand();
}

void DatabaseCommandConstructor::SendCommandEventLogged() {
    try {
        SendCommandEvent();
    } catch (const std::exception& error) {
        Engine::Log::Error("DatabaseCommandConstructor " + ObjectName() + ": " + error.what());
    }
}

std::string DatabaseCommandConstructor::GenerateDynamicCommand() {
    std::string columns;
    const auto& selected = select.valuesList;
    if (std::find(selected.begin(), selected.end(), "*") != selected.end()) {
        columns = "*";
    } else {
        for (const std::string& value : selected) {
            const std::string column = Trimmed(value);
            if (column.empty()) continue;
            if (!columns.empty()) columns += ",";
            columns += column;
        }
        if (columns.empty()) columns = "*";
    }
    std::string text = "SELECT " + columns;

    std::string table = "T_INDEX";
    if (!from.valuesList.empty()) {
        table = Trimmed(from.valuesList.front());
        if (from.valuesList.size() > 1) Engine::Log::Error(ObjectName() + ": More than one table has been submitted for DBsearch");
    }
    text += " FROM " + table;

    std::string condition;
    const std::string linker = whereLinker.empty() ? std::string("OR") : whereLinker;
    for (const std::string& value : where.valuesList) {
        const std::string piece = Trimmed(value);
        if (piece.empty()) continue;
        if (!condition.empty()) condition += " " + linker + " ";
        condition += "(" + piece + ")";
    }
    generatedSubCommand = condition;
    onSubCommandChanged.Invoke(CommandElementType::Where, subCommandID, condition);
    if (!condition.empty()) text += " WHERE " + Trimmed(condition);

    if (Engine::Log::IsDevelopmentBuild()) Engine::Log::Info(ObjectName() + " - Dynamic Command: " + text);
    generatedCommand = text;
    return text;
}

void DatabaseCommandConstructor::OnEnable() {
    if (!generateOnEnable) return;
    Engine::Log::Info("OnEnable SendCommandEvent");
    SendCommandEventLogged();
}

}  // namespace Quorvel::Database

#include "io/AppConfigurationLink.h"

#include "platform/compat/Charconv.h"

#include <charconv>
#include <cmath>

#include "io/AppConfiguration.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"

std::shared_ptr<const AppConfiguration> AppConfigurationLink::appCfg;

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool browserPlatform = true;
#else
constexpr bool browserPlatform = false;
#endif

const bool registered = Engine::StaticState::Register([] {
    AppConfigurationLink::appCfg.reset();
    AppConfigurationLink::isBrowserBuild = browserPlatform;
});

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r'))) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || (text.back() >= '\t' && text.back() <= '\r'))) text.remove_suffix(1);
    return text;
}

bool EqualsNoCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

}  // namespace

bool AppConfigurationLink::isBrowserBuild = browserPlatform;

std::shared_ptr<const AppConfiguration> AppConfigurationLink::GetAppConfig() {
    appCfg = AppConfiguration::Load();
    return appCfg;
}

void AppConfigurationLink::Start() { StartRoutine(Link()); }

Engine::Routine AppConfigurationLink::Link() {
    while (!appCfg) {
        co_await Engine::NextFrame{};
        GetAppConfig();
    }
    suffix = isBrowserBuild ? "WebGL" : "";
    const auto& settings = appCfg->strings;
    const std::string variant = linkID + "#" + suffix;
    if (!settings.HasID(linkID) && settings.HasID(variant)) linkID = variant;
    Engine::Log::Info("APPCFG - LinkID: " + linkID);
    UpdateLinkContent();
}

void AppConfigurationLink::UpdateLinkContent() {
    if (!appCfg) GetAppConfig();
    if (!appCfg || !appCfg->strings.HasID(linkID)) return;
    // A copy: listeners may load the record again.
    const std::string value = appCfg->strings.GetByID(linkID);
    onAppSwitchS.Invoke(value);
    if (const auto flag = ReadBool(value)) {
        Engine::Log::Info("APPCFG - Applying AppConfigValue (" + linkID + "=>" + (*flag ? "True" : "False") + ")");
        onAppSwitchB.Invoke(*flag);
    }
    if (const auto integer = ReadInt(value)) onAppSwitchI.Invoke(*integer);
    if (const auto number = ReadFloat(value)) onAppSwitchF.Invoke(*number);
}

std::optional<bool> AppConfigurationLink::ReadBool(std::string_view text) {
    text = Trim(text);
    if (EqualsNoCase(text, "true")) return true;
    if (EqualsNoCase(text, "false")) return false;
    return std::nullopt;
}

std::optional<std::int32_t> AppConfigurationLink::ReadInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> AppConfigurationLink::ReadFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Digits or a point must come first (after a sign): no "inf", "nan" or hexadecimal forms.
    const std::string_view body = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    if (body.empty() || !((body.front() >= '0' && body.front() <= '9') || body.front() == '.')) return std::nullopt;
    float value = 0.0f;
    const auto [end, error] = Engine::Compat::FromChars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

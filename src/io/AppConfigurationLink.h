#pragma once
// Turns one named setting of the application configuration into typed events for the screen.
// At start it waits (a frame at a time) until the configuration is loaded, then sends the
// setting's value: always as text, and also as a boolean, an integer and a number when it reads
// as one. In the browser build a setting may have its own value under "<id>#WebGL".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "params/StandardEvents.h"
#include "platform/core/Component.h"

class AppConfiguration;

class AppConfigurationLink : public Engine::ComponentOf<AppConfigurationLink> {
public:
    enum class LinkData : std::int32_t { String = 0, Int = 1 };

    // The loaded record, shared by every link.
    static std::shared_ptr<const AppConfiguration> appCfg;
    // Whether this is the browser build (the "WebGL" suffix); set by the platform.
    static bool isBrowserBuild;

    LinkData linkData = LinkData::String;  // not read
    std::string linkID;
    Quorvel::StandardEvents::StringEvent onAppSwitchS;
    Quorvel::StandardEvents::BoolEvent onAppSwitchB;
    Quorvel::StandardEvents::IntEvent onAppSwitchI;
    Quorvel::StandardEvents::FloatEvent onAppSwitchF;
    std::string suffix;

    // Loads the resource "AppCfg" into appCfg and returns it (null when there is none).
    static std::shared_ptr<const AppConfiguration> GetAppConfig();
    // Sends the setting's value as events; a setting not in the bag sends nothing.
    void UpdateLinkContent();

    // "true" or "false" in any case, blanks around allowed.
    static std::optional<bool> ReadBool(std::string_view text);
    // A 32-bit integer: optional sign and digits, blanks around allowed.
    static std::optional<std::int32_t> ReadInt(std::string_view text);
    // A finite decimal number with "." as the decimal point and an optional exponent.
    static std::optional<float> ReadFloat(std::string_view text);

protected:
    void Start() override;

private:
    Engine::Routine Link();
};

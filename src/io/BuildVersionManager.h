#pragma once
// Reads the build manifest (the text resource "build_manifest", a JSON object written at build
// time) once per run and announces the application's version.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "params/StandardEvents.h"
#include "platform/core/Component.h"

class BuildVersionManager : public Engine::ComponentOf<BuildVersionManager> {
public:
    using ManifestEntry = std::pair<std::string, std::optional<std::string>>;

    static constexpr const char* manifestResource = "build_manifest";

    // The manifest's keys and values in file order; a null value has none, a text is kept as it
    // is and any other value as its JSON text.
    static std::vector<ManifestEntry> manifestDictionary;
    // Whether a manifest was read in this run.
    static bool manifestRead;

    // The application's version text.
    Quorvel::StandardEvents::StringEvent onFull;
    Quorvel::StandardEvents::BoolEvent onVR;

    // The version the application was built as.
    static std::string ApplicationVersion();

    // Reads the manifest unless one was read already; false when there is none to read or it
    // cannot be read (an error line then says why).
    static bool ReadManifest();
    // The entries of manifest text, or none with `error` saying why.
    static std::optional<std::vector<ManifestEntry>> ParseManifest(std::string_view text, std::string& error);
    // Raises onFull with the application's version and onVR with false.
    void LaunchEvents();

protected:
    void Start() override;
};

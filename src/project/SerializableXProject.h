#pragma once
// The file form of a project's element set: the elements in order and the placement of the
// background photo. Null (absent from the file) is kept apart from empty for every field, so a
// file read and written again says the same thing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/SerlializableModifiedElement.h"
#include "project/records/SceneData.h"

namespace Configurator {

struct SerializableXProjectReadResult;

struct SerializableXProject {
    static constexpr std::string_view kRootName = "SerializableXProject";

    std::optional<std::vector<std::optional<SerlializableModifiedElement>>> elementList;
    std::optional<SceneData> bgData;

    // The document text (UTF-8 with a byte-order mark).
    std::string ToText() const;
    // Writes the document through a temporary file beside `path` that replaces it only once
    // complete; false with `error` set when that fails (the previous file is then untouched).
    bool Save(const std::string& path, std::string* error = nullptr) const;

    using ReadResult = SerializableXProjectReadResult;
    // A document of this record; none (with an empty error) when it holds another record, none
    // with the fault when it is no valid document.
    static ReadResult LoadFromText(std::string_view text);
    static ReadResult Load(const std::string& path);
};

struct SerializableXProjectReadResult {
    std::optional<SerializableXProject> project;
    // Empty when the document is well formed but holds another record (no project then).
    std::string error;
};

}  // namespace Configurator

#pragma once
// The element set of one project: its configured elements in order and the placement of the
// background photo, with the registry that gives elements their ids and the project file form.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "project/SerializableXProject.h"
#include "project/records/ModifiedElement.h"
#include "project/records/SceneData.h"

namespace Configurator {

// A project file that is missing or does not read; the message names the file and the fault.
class ProjectFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XProject {
public:
    static constexpr std::string_view kEmptyGuid = "00000000-0000-0000-0000-000000000000";

    std::vector<ModifiedElement> elementList;
    // None until the background editor saves a placement.
    std::optional<SceneData> bgData;

    // An element without an id (empty, "-1" or the empty GUID) gets a new one and is appended;
    // one with an id replaces the element of that id in place, or is appended when there is none.
    // Gives the element's id.
    std::string RegisterElement(ModifiedElement mElement);
    // A new random GUID: lowercase, hyphenated, 36 characters.
    static std::string GetNewConfigID();

    SerializableXProject ConvertToSerializableClass() const;
    static XProject FromSerializable(const SerializableXProject& file);

    // Writes the file in full beside `path` and only then replaces it, so a failed save leaves
    // the previous file. Throws ProjectFileError naming the file when the save fails.
    void Save(const std::string& path) const;
    // Throws ProjectFileError naming the file when it is missing, no valid document or holds
    // another record.
    static XProject Load(const std::string& path);
    // The same from a text (surrounding white space is trimmed); the error names it "text".
    static XProject LoadFromText(std::string_view text);
};

}  // namespace Configurator

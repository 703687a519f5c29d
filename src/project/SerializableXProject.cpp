/*
 * Connects the project record to its file. Saving builds the element tree through ProjectXml,
 * turns it into text and hands that to the atomic writer; loading reads the bytes and passes them
 * to LoadFromText. A project comes out only when the document is well formed, its root has the
 * expected name and its fields parse.
 */
#include "project/SerializableXProject.h"

#include <fstream>
#include <sstream>

#include "platform/core/AtomicFile.h"
#include "platform/serialization/XmlDocumentReader.h"
#include "platform/serialization/XmlDocumentWriter.h"
#include "project/ProjectXml.h"

namespace Configurator {

std::string SerializableXProject::ToText() const {
    return Engine::Xml::WriteXmlDocument(ProjectXml::ToElement(*this));
}

bool SerializableXProject::Save(const std::string& path, std::string* error) const {
    return Engine::WriteFileAtomic(path, ToText(), error);
}

SerializableXProject::ReadResult SerializableXProject::LoadFromText(std::string_view text) {
    ReadResult result;
    const Engine::Xml::XmlReadResult document = Engine::Xml::ReadXmlDocument(text);
    if (!document.root) {
        result.error = document.error;
        return result;
    }
    const Engine::Xml::XmlElement& root = *document.root;
    if (root.foreign || root.name != kRootName) return result;
    // Filled as a local because FromElement can leave a half-read record behind; `result.project`
    // then stays empty.
    SerializableXProject project;
    if (!ProjectXml::FromElement(root, project, result.error)) return result;
    result.project = std::move(project);
    return result;
}

SerializableXProject::ReadResult SerializableXProject::Load(const std::string& path) {
    // Binary mode keeps the size measured below equal to the number of bytes read, with no
    // translation of line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "cannot open the file"};
    // Refuse an oversized file before reading it all into memory.
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::size_t>(in.tellg());
    if (size > Engine::Xml::XmlReadLimits{}.maxBytes)
        return {std::nullopt, "file of " + std::to_string(size) + " bytes is larger than the limit"};
    in.seekg(0, std::ios::beg);
    std::string bytes(size, '\0');
    // Fewer bytes than measured count as a failure, so a file that shrank meanwhile is not parsed
    // with zero bytes at its end.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return {std::nullopt, "cannot read the file"};
    return LoadFromText(bytes);
}

}  // namespace Configurator

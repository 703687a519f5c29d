#include "project/XProject.h"

#include <random>

#include "platform/core/Log.h"

namespace Configurator {
namespace {

bool HasNoId(const std::string& id) { return id.empty() || id == "-1" || id == XProject::kEmptyGuid; }

XProject FromReadResult(const SerializableXProject::ReadResult& read, const std::string& source) {
    if (!read.project) {
        const std::string why = read.error.empty() ? "the document holds no project" : read.error;
        throw ProjectFileError("Project file " + source + " could not be read: " + why);
    }
    return XProject::FromSerializable(*read.project);
}

}  // namespace

std::string XProject::RegisterElement(ModifiedElement mElement) {
    if (HasNoId(mElement.configID)) {
        mElement.configID = GetNewConfigID();
        elementList.push_back(std::move(mElement));
        return elementList.back().configID;
    }
    for (ModifiedElement& element : elementList) {
        if (element.configID == mElement.configID) {
            element = std::move(mElement);
            return element.configID;
        }
    }
    elementList.push_back(std::move(mElement));
    return elementList.back().configID;
}

std::string XProject::GetNewConfigID() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<unsigned> nibble(0, 15);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(36);
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        unsigned digit = nibble(generator);
        if (i == 12) digit = 4;                      // version 4: random
        if (i == 16) digit = 8 | (digit & 3);        // the standard variant
        id += kHex[digit];
    }
    return id;
}

SerializableXProject XProject::ConvertToSerializableClass() const {
    SerializableXProject file;
    auto& list = file.elementList.emplace();
    list.reserve(elementList.size());
    for (const ModifiedElement& element : elementList) list.emplace_back(SerlializableModifiedElement::FromStandardClass(element));
    file.bgData = bgData;
    return file;
}

XProject XProject::FromSerializable(const SerializableXProject& file) {
    XProject project;
    if (file.elementList) {
        project.elementList.reserve(file.elementList->size());
        for (std::size_t i = 0; i < file.elementList->size(); ++i) {
            const auto& item = (*file.elementList)[i];
            if (!item) {
                Engine::Log::Warning("Project file: element " + std::to_string(i) + " is null and is left out");
                continue;
            }
            project.elementList.push_back(item->ConvertToStandardClass());
        }
    }
    project.bgData = file.bgData;
    return project;
}

void XProject::Save(const std::string& path) const {
    Engine::Log::Info("Trying to save to " + path);
    std::string error;
    if (!ConvertToSerializableClass().Save(path, &error))
        throw ProjectFileError("Project file " + path + " could not be saved: " + error);
}

XProject XProject::Load(const std::string& path) {
    Engine::Log::Info("Trying to load from " + path);
    return FromReadResult(SerializableXProject::Load(path), path);
}

XProject XProject::LoadFromText(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return FromReadResult(SerializableXProject::LoadFromText(text), "text");
}

}  // namespace Configurator

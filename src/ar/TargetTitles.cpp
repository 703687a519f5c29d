#include "ar/TargetTitles.h"

#include <pugixml.hpp>

#include "platform/core/Log.h"

namespace Quorvel::AR {

std::string TargetTitles::Readable(const std::string& id) {
    std::string text;
    bool gap = false;
    for (const char c : id) {
        if (c == '_' || c == '-' || c == ' ') {
            gap = !text.empty();
            continue;
        }
        if (gap) text += ' ';
        gap = false;
        text += c;
    }
    // Only a plain letter is made a capital: a multi-byte first letter stays as written.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = char(text[0] - 'a' + 'A');
    return text;
}

void TargetTitles::Read(const std::string& xmlPath) {
    pugi::xml_document doc;
    if (!doc.load_file(xmlPath.c_str())) {
        Engine::Log::Warning("AR titles: " + xmlPath + " cannot be read, target ids are shown instead");
        return;
    }
    for (const auto& node : doc.select_nodes("//ImageTarget")) {
        const std::string name = node.node().attribute("name").as_string();
        const std::string french = node.node().attribute("title").as_string();
        const std::string english = node.node().attribute("title_en").as_string();
        if (name.empty() || (french.empty() && english.empty())) continue;
        titles_[name] = {french, english};
    }
}

std::string TargetTitles::Title(const std::string& id, const std::string& language) const {
    if (auto it = titles_.find(id); it != titles_.end()) {
        const Names& names = it->second;
        if (language == "EN" && !names.english.empty()) return names.english;
        if (!names.french.empty()) return names.french;
        if (!names.english.empty()) return names.english;
    }
    return Readable(id);
}

}  // namespace Quorvel::AR

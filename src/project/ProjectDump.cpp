/*
 * Writes a project as text, one value per line in a fixed order. Dump walks the elements and then
 * the background scene, building each path from that of its parent, while the helpers append to
 * one shared Lines buffer. Null and empty stay distinct: a null list gives a "null" line, an empty
 * one a count of 0.
 */
#include "project/ProjectDump.h"

#include <cstdio>

#include "platform/serialization/NrbfFloatText.h"

namespace Configurator::ProjectDump {
namespace {

// Collects the lines in one string. Take moves that string out, so it is meant to be called once,
// after the last Add.
class Lines {
public:
    void Add(const std::string& path, const std::string& value) {
        out_ += path;
        out_ += '=';
        out_ += value;
        out_ += '\n';
    }
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

std::string VectorText(const Engine::Vector3& v) {
    return FloatText(v.x) + " " + FloatText(v.y) + " " + FloatText(v.z);
}

// A null scene gives a single "null" line in place of the four value lines.
void DumpScene(Lines& lines, const std::string& path, const std::optional<SceneData>& scene) {
    if (!scene) {
        lines.Add(path, "null");
        return;
    }
    lines.Add(path + ".pos", VectorText(scene->pos));
    lines.Add(path + ".rot", VectorText(scene->rot));
    lines.Add(path + ".scale", VectorText(scene->scale));
    lines.Add(path + ".isVisible", scene->isVisible ? "true" : "false");
}

void DumpTexts(Lines& lines, const std::string& path, const NullableTextArray& array) {
    if (!array) {
        lines.Add(path, "null");
        return;
    }
    lines.Add(path + ".count", std::to_string(array->size()));
    for (std::size_t i = 0; i < array->size(); ++i)
        lines.Add(path + "[" + std::to_string(i) + "]", QuotedText((*array)[i]));
}

}  // namespace

// A null text gives the bare word null, while the text "null" appears in quotes, so the two cannot
// be confused. Bytes of accented UTF-8 letters are copied as they are.
std::string QuotedText(const NullableText& text) {
    if (!text) return "null";
    std::string out = "\"";
    const std::string& s = *text;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                unsigned code = 0;
                if (c < 0x20 || c == 0x7F) {
                    code = c;
                } else if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
                           static_cast<unsigned char>(s[i + 1]) <= 0x9F) {
                    // The C1 control characters U+0080 to U+009F.
                    code = static_cast<unsigned char>(s[++i]);
                } else {
                    // Ordinary bytes end here: the break leaves the switch and so skips the escape
                    // below.
                    out += static_cast<char>(c);
                    break;
                }
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
                out += escaped;
            }
        }
    }
    out += '"';
    return out;
}

std::string FloatText(float value) { return Engine::Nrbf::FloatText(value); }

std::string Dump(const SerializableXProject& project) {
    Lines lines;
    std::string out = std::string(SerializableXProject::kRootName) + "\n";
    if (!project.elementList) {
        lines.Add("elementList", "null");
    } else {
        lines.Add("elementList.count", std::to_string(project.elementList->size()));
        for (std::size_t i = 0; i < project.elementList->size(); ++i) {
            const std::string path = "elementList[" + std::to_string(i) + "]";
            const auto& item = (*project.elementList)[i];
            if (!item) {
                // A null item keeps its index, so the items after it are not renumbered.
                lines.Add(path, "null");
                continue;
            }
            lines.Add(path + ".configID", QuotedText(item->configID));
            lines.Add(path + ".productReference", QuotedText(item->productReference));
            if (!item->modifications) {
                lines.Add(path + ".modifications", "null");
            } else {
                DumpTexts(lines, path + ".modifications.idList", item->modifications->idList);
                DumpTexts(lines, path + ".modifications.valuesList", item->modifications->valuesList);
            }
            DumpScene(lines, path + ".scene", item->scene);
        }
    }
    DumpScene(lines, "bgData", project.bgData);
    return out + lines.Take();
}

}  // namespace Configurator::ProjectDump

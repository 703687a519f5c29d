#include "content/ImageDescriptionReader.h"

#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "content/ContentFiles.h"

namespace Quorvel::Content {

namespace {

using Json = nlohmann::json;

class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr int maxSide = 2048;

std::uint32_t PathSeed(const std::string& path) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : path) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

PaintSettings::Value ParamValue(const std::string& where, const std::string& name, const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return value.get<std::string>();
    if (value.is_array()) {
        std::vector<double> numbers;
        for (const Json& item : value) {
            if (!item.is_number()) throw DescriptionError(where + ": \"" + name + "\" must list numbers only");
            numbers.push_back(item.get<double>());
        }
        return numbers;
    }
    throw DescriptionError(where + ": \"" + name + "\" must be a number, a flag, a text or a list of numbers");
}

void ReadSize(const std::string& where, const Json& value, ImageDescription& desc) {
    if (value.is_number_integer()) {
        desc.width = desc.height = value.get<int>();
    } else if (value.is_array() && value.size() == 2 && value[0].is_number_integer() && value[1].is_number_integer()) {
        desc.width = value[0].get<int>();
        desc.height = value[1].get<int>();
    } else {
        throw DescriptionError(where + ": \"size\" must be a whole number or [width, height]");
    }
    if (desc.width < 1 || desc.height < 1 || desc.width > maxSide || desc.height > maxSide) {
        throw DescriptionError(where + ": the size must lie between 1 and " + std::to_string(maxSide) + " pixels");
    }
}

const std::string& RequireText(const std::string& where, const Json& item, const char* name) {
    const auto it = item.find(name);
    if (it == item.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        throw DescriptionError(where + ": \"" + name + "\" must be a text that is not empty");
    }
    return it->get_ref<const std::string&>();
}

// Reads the members every image entry may have; the others become painter settings, except the
// names listed in `informational`, which document the entry.
void ReadCommon(const std::string& where, const Json& item, const std::set<std::string>& informational, ImageDescription& desc,
                const Json** variants) {
    for (auto it = item.begin(); it != item.end(); ++it) {
        const std::string& name = it.key();
        if (name == "path" || name == "ref" || informational.count(name)) continue;
        if (name == "kind") {
            if (!it->is_string()) throw DescriptionError(where + ": \"kind\" must be a text");
            desc.kind = it->get<std::string>();
        } else if (name == "size") {
            ReadSize(where, *it, desc);
        } else if (name == "seed") {
            if (!it->is_number_unsigned()) throw DescriptionError(where + ": \"seed\" must be a whole number of 0 or more");
            desc.seed = static_cast<std::uint32_t>(it->get<std::uint64_t>());
        } else if (name == "format") {
            const std::string format = it->is_string() ? it->get<std::string>() : std::string();
            if (format == "png") {
                desc.format = ImageFileFormat::Png;
            } else if (format == "jpg") {
                desc.format = ImageFileFormat::Jpeg;
            } else {
                throw DescriptionError(where + ": \"format\" must be \"png\" or \"jpg\"");
            }
        } else if (name == "variants") {
            if (!it->is_object()) throw DescriptionError(where + ": \"variants\" must be an object");
            *variants = &*it;
        } else {
            desc.params.Set(name, ParamValue(where, name, *it));
        }
    }
    if (desc.kind.empty()) throw DescriptionError(where + ": \"kind\" is missing");
}

void AddVariants(const std::string& where, const ImageDescription& base, const Json* variants, std::vector<ImageDescription>& descriptions) {
    if (!variants) return;
    for (auto it = variants->begin(); it != variants->end(); ++it) {
        if (!it->is_object()) throw DescriptionError(where + ": variant \"" + it.key() + "\" must be an object");
        ImageDescription variant = base;
        variant.path += it.key();
        variant.origin += it.key();
        for (auto setting = it->begin(); setting != it->end(); ++setting) {
            variant.params.Set(setting.key(), ParamValue(where, setting.key(), *setting));
        }
        descriptions.push_back(std::move(variant));
    }
}

void ReadImages(const std::string& fileName, const Json& list, std::vector<ImageDescription>& descriptions) {
    if (!list.is_array()) throw DescriptionError(fileName + ": \"images\" must be a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        const std::string at = fileName + ": images[" + std::to_string(i) + "]";
        if (!item.is_object()) throw DescriptionError(at + " must be an object");
        ImageDescription desc;
        desc.path = RequireText(at, item, "path");
        const std::string where = fileName + ": " + desc.path;
        desc.origin = where;
        desc.seed = PathSeed(desc.path);
        const Json* variants = nullptr;
        ReadCommon(where, item, {"note"}, desc, &variants);
        descriptions.push_back(desc);
        AddVariants(where, desc, variants, descriptions);
    }
}

void ReadColoris(const std::string& fileName, const Json& list, std::vector<ImageDescription>& descriptions) {
    if (!list.is_array()) throw DescriptionError(fileName + ": \"coloris\" must be a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        const std::string at = fileName + ": coloris[" + std::to_string(i) + "]";
        if (!item.is_object()) throw DescriptionError(at + " must be an object");
        const std::string ref = RequireText(at, item, "ref");
        ImageDescription desc;
        desc.path = "coloris/" + ref;
        desc.kind = "solid";
        desc.width = desc.height = 64;
        const std::string where = fileName + ": " + desc.path;
        desc.origin = where;
        desc.seed = PathSeed(desc.path);
        bool swatch = true;
        if (const auto it = item.find("swatch"); it != item.end()) {
            if (!it->is_boolean()) throw DescriptionError(where + ": \"swatch\" must be true or false");
            swatch = it->get<bool>();
        }
        const Json* variants = nullptr;
        ReadCommon(where, item, {"name", "ral", "note", "swatch"}, desc, &variants);
        if (variants) throw DescriptionError(where + ": colours have no variants");
        descriptions.push_back(desc);
        if (swatch) {
            ImageDescription tile;
            tile.path = "UI/swatch_" + ref;
            tile.kind = "swatch";
            tile.width = tile.height = 96;
            tile.origin = where + " (swatch)";
            tile.seed = PathSeed(tile.path);
            tile.params.Set("source", desc.path);
            descriptions.push_back(std::move(tile));
        }
    }
}

}  // namespace

ImageDescriptionReader::Outcome ImageDescriptionReader::ReadText(const std::string& text, const std::string& fileName) {
    Outcome outcome;
    try {
        const Json root = Json::parse(text);
        if (!root.is_object()) throw DescriptionError(fileName + ": the file must hold a JSON object");
        for (auto it = root.begin(); it != root.end(); ++it) {
            if (it.key() == "description") continue;
            if (it.key() == "images") {
                ReadImages(fileName, *it, outcome.descriptions);
            } else if (it.key() == "coloris") {
                ReadColoris(fileName, *it, outcome.descriptions);
            } else {
                throw DescriptionError(fileName + ": unknown member \"" + it.key() + "\"");
            }
        }
        for (const ImageDescription& desc : outcome.descriptions) {
            if (!ContentFiles::IsPlainRelativePath(desc.path)) throw DescriptionError(desc.origin + ": the path must be a plain relative path");
        }
    } catch (const Json::exception& error) {
        outcome.descriptions.clear();
        outcome.error = fileName + ": " + error.what();
    } catch (const DescriptionError& error) {
        outcome.descriptions.clear();
        outcome.error = error.what();
    }
    return outcome;
}

ImageDescriptionReader::Outcome ImageDescriptionReader::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Outcome outcome;
        outcome.error = file.string() + ": cannot be read";
        return outcome;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ReadText(text, file.filename().string());
}

}  // namespace Quorvel::Content

#include "templates/ProductSource.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Quorvel::Templates {

namespace {

using nlohmann::json;

struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const std::set<std::string> kLayouts = {"swing", "sliding", "section", "wall"};
const std::set<std::string> kFieldTypes = {"Tole", "Panneau", "Ajoure"};

// Reading with unknown keys refused, so that a misspelt key is not silently ignored.
class Reader {
public:
    Reader(const json& object, std::string where, std::set<std::string> known) : object_(object), where_(std::move(where)) {
        if (!object_.is_object()) throw SourceError(where_ + " is not an object");
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!known.count(it.key())) throw SourceError(where_ + ": unknown key \"" + it.key() + "\"");
    }

    bool Has(const char* key) const { return object_.contains(key); }

    std::string Text(const char* key, bool required = false, const std::string& fallback = std::string()) const {
        if (!Has(key)) {
            if (required) throw SourceError(where_ + ": \"" + key + "\" is missing");
            return fallback;
        }
        if (!object_.at(key).is_string()) throw SourceError(where_ + ": \"" + key + "\" is not a text");
        return object_.at(key).get<std::string>();
    }

    float Number(const char* key, bool required = false, float fallback = 0.0f) const {
        if (!Has(key)) {
            if (required) throw SourceError(where_ + ": \"" + key + "\" is missing");
            return fallback;
        }
        if (!object_.at(key).is_number()) throw SourceError(where_ + ": \"" + key + "\" is not a number");
        return object_.at(key).get<float>();
    }

    bool Flag(const char* key, bool fallback = false) const {
        if (!Has(key)) return fallback;
        if (!object_.at(key).is_boolean()) throw SourceError(where_ + ": \"" + key + "\" is not true or false");
        return object_.at(key).get<bool>();
    }

    std::vector<std::string> Texts(const char* key) const {
        std::vector<std::string> texts;
        if (!Has(key)) return texts;
        for (const json& item : Array(key)) {
            if (!item.is_string()) throw SourceError(where_ + ": \"" + key + "\" holds a value that is not a text");
            texts.push_back(item.get<std::string>());
        }
        return texts;
    }

    std::vector<float> Numbers(const char* key) const {
        std::vector<float> numbers;
        if (!Has(key)) return numbers;
        for (const json& item : Array(key)) {
            if (!item.is_number()) throw SourceError(where_ + ": \"" + key + "\" holds a value that is not a number");
            numbers.push_back(item.get<float>());
        }
        return numbers;
    }

    Section SectionOf(const char* key) const {
        if (!Has(key)) return {};
        const std::vector<float> numbers = Numbers(key);
        if (numbers.size() != 2 || numbers[0] <= 0 || numbers[1] <= 0)
            throw SourceError(where_ + ": \"" + key + "\" is not [width, depth] in metres");
        return {numbers[0], numbers[1]};
    }

    const json& Array(const char* key) const {
        const json& value = object_.at(key);
        if (!value.is_array()) throw SourceError(where_ + ": \"" + key + "\" is not an array");
        return value;
    }

    const json& Object(const char* key) const {
        const json& value = object_.at(key);
        if (!value.is_object()) throw SourceError(where_ + ": \"" + key + "\" is not an object");
        return value;
    }

    const std::string& Where() const { return where_; }

private:
    const json& object_;
    std::string where_;
};

FieldSource ReadField(const json& entry, const std::string& where) {
    const Reader reader(entry, where, {"zone", "type", "accepts", "panel", "matConfig", "anchor", "linked", "barWidth", "barGap", "strip", "finish"});
    FieldSource field;
    field.zone = reader.Text("zone", true);
    field.type = reader.Text("type", true);
    if (!kFieldTypes.count(field.type)) throw SourceError(where + ": \"type\" is not Tole, Panneau or Ajoure");
    field.accepts = reader.Texts("accepts");
    field.panel = reader.Text("panel");
    if (field.type != "Ajoure" && field.panel.empty()) throw SourceError(where + ": a " + field.type + " field needs a \"panel\"");
    field.matConfig = reader.Text("matConfig");
    field.anchor = reader.Text("anchor");
    field.linked = reader.Text("linked");
    field.finish = reader.Text("finish");
    if (!field.finish.empty() && field.type == "Ajoure") throw SourceError(where + ": bars take no \"finish\"");
    field.barWidth = reader.Number("barWidth", false, field.barWidth);
    field.barGap = reader.Number("barGap", false, field.barGap);
    if (field.barWidth <= 0 || field.barGap <= 0) throw SourceError(where + ": bars need a positive width and gap");
    if (reader.Has("strip")) {
        const Reader strip(reader.Object("strip"), where + " strip", {"height", "accepts"});
        field.stripHeight = strip.Number("height", true);
        field.stripAccepts = strip.Texts("accepts");
        if (field.stripHeight <= 0) throw SourceError(where + ": the strip needs a positive height");
    }
    return field;
}

ProductSource Read(const json& document, const std::filesystem::path& file) {
    const std::string where = file.filename().string();
    const Reader root(document, where,
                      {"template", "layout", "type", "gamme", "modele", "reference", "width", "height", "posts", "gaps", "stile", "rail",
                       "intermediate", "depth", "coping", "sharedStile", "railHeights", "stileFractions", "fields", "handleHeight", "materials", "finishes", "floats", "ints",
                       "description"});
    ProductSource source;
    source.file = file;
    source.templatePath = root.Text("template", true);
    source.layout = root.Text("layout", true);
    if (!kLayouts.count(source.layout)) throw SourceError(where + ": \"layout\" is not swing, sliding, section or wall");
    source.type = root.Text("type", true);
    source.gamme = root.Text("gamme", true);
    source.modele = root.Text("modele", true);
    source.reference = root.Text("reference", true);
    source.width = root.Number("width", true);
    source.height = root.Number("height", true);
    if (source.width <= 0 || source.height <= 0) throw SourceError(where + ": width and height must be positive");
    if (root.Has("posts")) {
        const Reader posts(root.Object("posts"), where + " posts", {"section", "height", "buried"});
        source.postSection = posts.Number("section", true);
        source.postHeight = posts.Number("height", true);
        source.postBuried = posts.Number("buried");
        if (source.postSection <= 0 || source.postHeight <= 0) throw SourceError(where + ": posts need a positive section and height");
    }
    if (root.Has("gaps")) {
        const Reader gaps(root.Object("gaps"), where + " gaps", {"ground", "hinge", "centre"});
        source.groundGap = gaps.Number("ground");
        source.hingeGap = gaps.Number("hinge");
        source.centreGap = gaps.Number("centre");
    }
    source.stile = root.SectionOf("stile");
    source.rail = root.SectionOf("rail");
    source.intermediate = root.SectionOf("intermediate");
    source.depth = root.Number("depth");
    if (root.Has("coping")) {
        const std::vector<float> coping = root.Numbers("coping");
        if (coping.size() != 2 || coping[0] <= 0 || coping[1] < 0) throw SourceError(where + ": \"coping\" is not [height, overhang] in metres");
        source.copingHeight = coping[0];
        source.copingOverhang = coping[1];
    }
    if (source.layout == "wall" && (source.depth <= 0 || source.copingHeight <= 0 || source.copingHeight >= source.height))
        throw SourceError(where + ": a wall needs a \"depth\" and a \"coping\" lower than the wall");
    source.sharedStile = root.Flag("sharedStile");
    source.railHeights = root.Numbers("railHeights");
    source.stileFractions = root.Numbers("stileFractions");
    if (source.railHeights.size() > 3 || source.stileFractions.size() > 3) throw SourceError(where + ": at most three intermediate rails and stiles");
    if (!std::is_sorted(source.railHeights.begin(), source.railHeights.end()) ||
        !std::is_sorted(source.stileFractions.begin(), source.stileFractions.end()))
        throw SourceError(where + ": intermediate rails and stiles are listed in order");
    for (const float fraction : source.stileFractions)
        if (fraction <= 0 || fraction >= 1) throw SourceError(where + ": \"stileFractions\" lie strictly between 0 and 1");
    if ((!source.railHeights.empty() || !source.stileFractions.empty()) && source.intermediate.width <= 0)
        throw SourceError(where + ": intermediate members need an \"intermediate\" section");
    if (source.layout != "wall" && (source.stile.width <= 0 || source.rail.width <= 0))
        throw SourceError(where + ": a framed product needs \"stile\" and \"rail\" sections");
    if (root.Has("fields")) {
        int index = 0;
        for (const json& entry : root.Array("fields")) source.fields.push_back(ReadField(entry, where + " field " + std::to_string(++index)));
    }
    source.handleHeight = root.Number("handleHeight");
    if (root.Has("materials")) {
        const json& materials = root.Object("materials");
        for (auto it = materials.begin(); it != materials.end(); ++it) {
            if (!it->is_string()) throw SourceError(where + ": material \"" + it.key() + "\" is not a name");
            source.materials[it.key()] = it->get<std::string>();
        }
    }
    if (root.Has("finishes")) {
        const json& finishes = root.Object("finishes");
        for (auto it = finishes.begin(); it != finishes.end(); ++it) {
            if (!it->is_string() || it->get<std::string>().empty()) throw SourceError(where + ": finish \"" + it.key() + "\" is not a reference");
            source.finishes[it.key()] = it->get<std::string>();
        }
    }
    if (root.Has("floats")) {
        for (const json& pair : root.Array("floats")) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_number())
                throw SourceError(where + ": \"floats\" holds an entry that is not [id, number]");
            source.floats.emplace_back(pair[0].get<std::string>(), pair[1].get<float>());
        }
    }
    if (root.Has("ints")) {
        for (const json& pair : root.Array("ints")) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_number_integer())
                throw SourceError(where + ": \"ints\" holds an entry that is not [id, whole number]");
            source.ints.emplace_back(pair[0].get<std::string>(), pair[1].get<int>());
        }
    }
    return source;
}

}  // namespace

std::string ProductSource::Material(const std::string& part, const std::string& fallback) const {
    const auto found = materials.find(part);
    return found == materials.end() ? fallback : found->second;
}

std::string ProductSource::Finish(const std::string& part) const {
    const auto found = finishes.find(part);
    return found == finishes.end() ? std::string() : found->second;
}

std::optional<ProductSource> ProductSource::ReadFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    const json document = json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) {
        error = file.filename().string() + ": not JSON";
        return std::nullopt;
    }
    try {
        return Read(document, file);
    } catch (const SourceError& failure) {
        error = failure.what();
    } catch (const json::exception& failure) {
        error = file.filename().string() + ": " + failure.what();
    }
    return std::nullopt;
}

std::vector<ProductSource> ProductSource::ReadFolder(const std::filesystem::path& folder, std::string& error) {
    std::vector<std::filesystem::path> files;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (failure) {
        error = "cannot list " + folder.string() + ": " + failure.message();
        return {};
    }
    std::sort(files.begin(), files.end());
    std::vector<ProductSource> sources;
    for (const std::filesystem::path& file : files) {
        std::optional<ProductSource> source = ReadFile(file, error);
        if (!source) return {};
        sources.push_back(std::move(*source));
    }
    if (sources.empty()) error = "no product definition in " + folder.string();
    return sources;
}

}  // namespace Quorvel::Templates

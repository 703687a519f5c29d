#include "io/AppGallery.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/resources/JsonLimits.h"
#include "platform/resources/Resources.h"

std::optional<AppGallery> AppGallery::FromJson(std::string_view text, std::string& error) {
    using Json = nlohmann::json;
    error = Engine::JsonLimits::DepthError(text);
    if (!error.empty()) return std::nullopt;
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "the gallery record is not a JSON object";
        return std::nullopt;
    }
    AppGallery gallery;
    if (auto id = root.find("appID"); id != root.end() && !id->is_null()) {
        if (!id->is_string()) {
            error = "\"appID\" is not a text";
            return std::nullopt;
        }
        gallery.appID = id->get<std::string>();
    }
    if (auto items = root.find("galleryItems"); items != root.end() && !items->is_null()) {
        if (!items->is_array()) {
            error = "\"galleryItems\" is not a list";
            return std::nullopt;
        }
        for (const Json& item : *items) {
            if (!item.is_string()) {
                error = "an entry of \"galleryItems\" is not a text";
                return std::nullopt;
            }
            gallery.galleryItems.push_back(item.get<std::string>());
        }
    }
    return gallery;
}

std::shared_ptr<const AppGallery> AppGallery::Load() {
    return Engine::Resources::Load<AppGallery>(
        resourceName, Engine::Resources::TextExtensions(),
        [](const std::vector<std::uint8_t>& bytes, std::string& error) -> std::shared_ptr<const AppGallery> {
            std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
            auto gallery = FromJson(text, error);
            return gallery ? std::make_shared<const AppGallery>(std::move(*gallery)) : nullptr;
        });
}

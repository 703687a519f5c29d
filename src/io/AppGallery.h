#pragma once
// The gallery record of an application: the picture resources its gallery shows, the resource
// "ui/AppGallery" (a JSON object: { "appID": "...", "galleryItems": [ "<picture path>", ... ] }).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AppGallery {
public:
    static constexpr std::string_view resourceName = "ui/AppGallery";

    std::string appID;
    std::vector<std::string> galleryItems;

    // nullopt with `error` set when the text is no such record.
    static std::optional<AppGallery> FromJson(std::string_view text, std::string& error);
    // The resource (cached by Resources); null when there is none or it cannot be read.
    static std::shared_ptr<const AppGallery> Load();
};

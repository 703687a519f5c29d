#pragma once
// How pictures and their images are named, and what a name says about showing them.
//   from resources:   picture = the resource path, image = path + "_texture"
//   downloaded:       image = the path from its last "/" on + "_tex", picture = the same + "_spr"
// A picture whose name contains "[stretch]" is stretched over its interface image; any other keeps
// its aspect ratio.
#include <string>
#include <string_view>

class PictureNames {
public:
    static std::string ResourceSpriteName(std::string_view path) { return std::string(path); }
    static std::string ResourceTextureName(std::string_view path) { return std::string(path) + "_texture"; }
    // The part from the last "/" on, that "/" included (the whole path when it has none).
    static std::string DownloadedPart(std::string_view path);
    static std::string DownloadedTextureName(std::string_view path) { return DownloadedPart(path) + "_tex"; }
    static std::string DownloadedSpriteName(std::string_view path) { return DownloadedPart(path) + "_spr"; }
    static bool IsStretched(std::string_view spriteName) { return spriteName.find("[stretch]") != std::string_view::npos; }
};

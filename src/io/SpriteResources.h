#pragma once
// Pictures made from the image resources (Engine::Resources), named as PictureNames says: the
// picture after its resource path, its image after the path + "_texture".
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}

class SpriteResources {
public:
    // The picture of the image resource at `path`; null when there is none.
    static std::shared_ptr<Engine::Sprite> Load(const std::string& path);
    // The resource paths ("<folder>/<name>", no extension) of every image resource directly in
    // the resource folder, sorted; the folder may lie in a plain folder or in the shipped archive.
    static std::vector<std::string> ListFolder(const std::string& folder);
    // Load() of every path of ListFolder().
    static std::vector<std::shared_ptr<Engine::Sprite>> LoadFolder(const std::string& folder);
    // Releases the cached resources nobody holds any more.
    static void UnloadUnused();
};

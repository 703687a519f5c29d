#include "content/ImageLibrary.h"

#include <algorithm>
#include <map>

#include "content/InterfacePainters.h"
#include "content/MaterialPainters.h"
#include "platform/resources/ImageCodec.h"

namespace Quorvel::Content {

namespace {

std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "\"" : ", \"") + name + "\"";
    return text;
}

// The settings a painter did not read, or read as the wrong kind of value.
std::string SettingsError(const ImageDescription& desc) {
    const std::vector<std::string> unread = desc.params.UnreadNames();
    if (!unread.empty()) return desc.origin + ": unknown setting " + JoinNames(unread) + " for kind \"" + desc.kind + "\"";
    if (!desc.params.Mistyped().empty()) return desc.origin + ": setting " + JoinNames(desc.params.Mistyped()) + " has a value of the wrong kind";
    return {};
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

ImageLibrary::Outcome ImageLibrary::PaintAll(const std::vector<ImageDescription>& descriptions, ContentFiles& files) {
    Outcome outcome;
    std::vector<const ImageDescription*> ordered;
    for (const ImageDescription& desc : descriptions) ordered.push_back(&desc);
    std::sort(ordered.begin(), ordered.end(), [](const ImageDescription* a, const ImageDescription* b) { return a->path < b->path; });
    for (std::size_t i = 1; i < ordered.size(); ++i) {
        if (ordered[i]->path == ordered[i - 1]->path) {
            outcome.error = ordered[i]->origin + ": the path is described twice (also in " + ordered[i - 1]->origin + ")";
            return outcome;
        }
    }
    for (const ImageDescription* desc : ordered) {
        if (!MaterialPainters::Find(desc->kind) && !InterfacePainters::Find(desc->kind)) {
            outcome.error = desc->origin + ": unknown kind \"" + desc->kind + "\"";
            return outcome;
        }
    }

    std::map<std::string, Engine::Picture> painted;
    const InterfacePainters::ImageLookup lookup = [&painted](const std::string& path) -> const Engine::Picture* {
        const auto it = painted.find(path);
        return it == painted.end() ? nullptr : &it->second;
    };
    for (const bool interfacePass : {false, true}) {
        for (const ImageDescription* desc : ordered) {
            Engine::Picture image;
            if (!interfacePass) {
                const MaterialPainters::Painter painter = MaterialPainters::Find(desc->kind);
                if (!painter) continue;
                image = painter(*desc);
            } else {
                const InterfacePainters::Painter painter = InterfacePainters::Find(desc->kind);
                if (!painter) continue;
                std::string error;
                image = painter(*desc, lookup, error);
                if (!error.empty()) {
                    outcome.error = desc->origin + ": " + error;
                    return outcome;
                }
            }
            if (std::string error = SettingsError(*desc); !error.empty()) {
                outcome.error = std::move(error);
                return outcome;
            }
            const Engine::EncodedImage encoded = desc->format == ImageFileFormat::Jpeg ? Engine::ImageCodec::EncodeJpeg(image, jpegQuality)
                                                                                      : Engine::ImageCodec::EncodePng(image);
            if (!encoded.Succeeded()) {
                outcome.error = desc->origin + ": " + encoded.error;
                return outcome;
            }
            if (!files.Add(desc->OutputPath(), encoded.bytes)) {
                outcome.error = desc->origin + ": " + desc->OutputPath() + " is made twice";
                return outcome;
            }
            if (StartsWith(desc->path, "LM/")) {
                ++outcome.lightMaps;
            } else if (StartsWith(desc->path, "UI/")) {
                ++outcome.sprites;
            } else {
                ++outcome.textures;
            }
            painted.emplace(desc->path, std::move(image));
        }
    }
    return outcome;
}

}  // namespace Quorvel::Content

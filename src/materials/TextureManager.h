#pragma once
// TextureManager: knows the catalogue's texture rows (T_TEXTURES) and places a texture on one
// material of one element: loads it (or makes a plain-colour texture), puts it in the row's slot
// with the row's blend mode, and sets the slot's scale and offset and the pattern's orientation
// (see TexturePlacement for the arithmetic).
//
// One instance; it becomes `instance` when it starts, waits 2 seconds and raises `onDbRequest`
// with the SQL text; the scene wiring runs it and hands the rows to SetTextureParameters. Until
// then every reference is placed with the default row. Textures and sprites are cached by name
// for the life of the program (cleared with the static state).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "materials/BlendMode.h"
#include "params/StandardEvents.h"
#include "params/StringParameters.h"
#include "platform/core/Component.h"
#include "platform/math/Rect.h"

namespace Engine {
class Material;
class SceneObject;
class Sprite;
class Texture2D;
}  // namespace Engine

class TextureManager : public Engine::ComponentOf<TextureManager> {
public:
    using StringParameters = Quorvel::DynamicParameters::StringParameters;

    static TextureManager* instance;
    static bool initialized;

    std::vector<StringParameters> texParameters;
    std::vector<StringParameters> corresponding;
    static std::vector<std::shared_ptr<Engine::Texture2D>> loadedTextures;
    static std::vector<std::shared_ptr<Engine::Sprite>> loadedSprites;
    Quorvel::StandardEvents::StringEvent onDbRequest;
    bool isLoggingEnabled = false;

    void LaunchDbRequest();
    void SetTextureParameters(const std::vector<StringParameters>& param);
    // True while the rows are still to come: a manager has started and its request has not run
    // yet (once run, failed or not, nothing more will come).
    static bool RowsPending();
    // Random placements (a row's "uvRandom" alignments) follow this seed from now on: for
    // pictures that must come out the same every time.
    static void SeedPlacements(std::uint32_t seed);

    static std::shared_ptr<Engine::Texture2D> LoadTexture(const std::string& id);
    static std::shared_ptr<Engine::Texture2D> LoadTextureFromPath(const std::string& id, const std::string& forcePath);
    static std::shared_ptr<Engine::Sprite> LoadSprite(const std::string& id);
    static std::shared_ptr<Engine::Sprite> LoadSpriteFromPath(const std::string& id, const std::string& forcePath);

    // Places texture texID on mat of object go (a pattern rectangle of zero size: none); gives
    // the row's "linked" value. A blend-mode name that is no member raises std::invalid_argument
    // after the texture is set.
    static std::string ApplyTextureParameters(const std::string& texID, Engine::Material& mat, Engine::SceneObject* go,
                                              const Engine::Rect& patternRect = Engine::Rect());
    // The rows of a reference, in catalogue order; without any, the one default row (the
    // picture "coloris/" + texID in the detail slot, placed once over the part).
    static std::vector<StringParameters> RowsOf(const std::string& texID);
    // The slot a row places its texture in: its channel, the main slot when it names none.
    static std::string ChannelOf(const StringParameters& row);
    // The slot a reference is placed in now (its first row's, or the default row's).
    static std::string ChannelOf(const std::string& texID);
    static void SetupBlendMode(Engine::Material& material, Quorvel::Enums::BlendMode blendMode);
    static void ApplyUvRotation(Engine::Material& mat, const std::string& uvID);
    // Scale and offset of the slot, then the turn about z; stored in the matrix slot uvID.
    static void RotateMaterialUV(Engine::Material& mat, const std::string& texChannel, const std::string& uvID, float rotation);

    // The texture at a resource path of the built-in resources, named by that path; null when
    // there is none. Not cached here.
    static std::shared_ptr<Engine::Texture2D> ReadResourceTexture(const std::string& path);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine StartRequest();
    const StringParameters* FindRow(const std::string& ref) const;
};

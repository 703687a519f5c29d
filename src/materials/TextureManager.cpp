/*
 * Looks up texture rows by reference, loads or paints their textures, and places them on
 * materials. Start schedules one delayed request; its handler passes the rows to
 * SetTextureParameters, and RowsOf supplies a default row for a reference that has none.
 * ApplyTextureParameters is the main path: it takes the first row, loads the texture through the
 * name-keyed cache, sets the blend mode, measures the object, lets ComputeTexturePlacement do the
 * arithmetic and writes the result to the material. The caches, the instance pointer and the
 * random generator are static and so shared between callers.
 */
#include "materials/TextureManager.h"

#include <cstdio>
#include <random>

#include "geometry/Alignment.h"
#include "geometry/MeshTools.h"
#include "geometry/SizeTools.h"
#include "geometry/Vector3Extensions.h"
#include "materials/IElementDescription.h"
#include "materials/TexturePlacement.h"
#include "params/StringTools.h"
#include "params/TextSplit.h"
#include "platform/core/Log.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/render/Material.h"
#include "platform/render/PictureTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/Resources.h"

TextureManager* TextureManager::instance = nullptr;
bool TextureManager::initialized = false;
namespace {
// Set once the request has been raised, whether or not rows came back, so that RowsPending stops
// answering true when a query brings nothing.
bool rowRequestRun = false;
}  // namespace
std::vector<std::shared_ptr<Engine::Texture2D>> TextureManager::loadedTextures;
std::vector<std::shared_ptr<Engine::Sprite>> TextureManager::loadedSprites;

namespace {

// Clearing the lists drops only the references held here; a texture or sprite used elsewhere lives
// on through its shared_ptr. The random generator is not part of the reset and carries on with its
// sequence.
const bool registered = Engine::StaticState::Register([] {
    TextureManager::instance = nullptr;
    TextureManager::initialized = false;
    rowRequestRun = false;
    TextureManager::loadedTextures.clear();
    TextureManager::loadedSprites.clear();
});

using Quorvel::DynamicParameters::StringParameters;
using Quorvel::Tools::StringTools;

std::shared_ptr<Engine::Texture2D> CachedTexture(const std::string& name) {
    for (const auto& texture : TextureManager::loadedTextures)
        if (texture && texture->name == name) return texture;
    return nullptr;
}

std::string Text(const Engine::Vector2& v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f)", v.x, v.y);
    return text;
}

std::string Text(const Engine::Vector3& v) {
    char text[80];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", v.x, v.y, v.z);
    return text;
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// One engine for all draws, seeded from the system on first use. After SeedPlacements, the order
// of placements decides which numbers each one gets.
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

float Uniform() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator()); }

// The rotation by `degrees` about z with scale (1, 1, 0).
Engine::Matrix4x4 UvTurn(float degrees) {
    return Engine::Matrix4x4::TRS(Engine::Vector3::zero(), Engine::Quaternion::Euler(0, 0, degrees), Engine::Vector3(1, 1, 0));
}

}  // namespace

void TextureManager::Start() {
    instance = this;
    StartRoutine(StartRequest());
}

void TextureManager::OnDestroy() {
    // Another manager may have started since and taken over the pointer; only the current holder
    // clears it.
    if (instance == this) instance = nullptr;
}

Engine::Routine TextureManager::StartRequest() {
    co_await Engine::Seconds{2.0f};
    LaunchDbRequest();
}

void TextureManager::LaunchDbRequest() {
    onDbRequest.Invoke("SELECT * FROM T_TEXTURES");
    rowRequestRun = true;
}

void TextureManager::SeedPlacements(std::uint32_t seed) { Generator().seed(seed); }

bool TextureManager::RowsPending() { return instance && !initialized && !rowRequestRun; }

void TextureManager::SetTextureParameters(const std::vector<StringParameters>& param) {
    texParameters = param;
    initialized = true;
}

// Gives the first row with this reference, or null. The pointer leads into texParameters, so it
// must not be kept across SetTextureParameters, which replaces the list.
const StringParameters* TextureManager::FindRow(const std::string& ref) const {
    for (const auto& row : texParameters)
        if (row.GetByID("ref") == ref) return &row;
    return nullptr;
}

std::shared_ptr<Engine::Texture2D> TextureManager::ReadResourceTexture(const std::string& path) {
    const auto image = Engine::Resources::LoadImage(path);
    return image ? Engine::TextureFromPicture(*image, path) : nullptr;
}

// Unlike RowsOf, this has no default row: without a manager or a matching row the result is null.
// A row whose "texture" is empty still works, since LoadTextureFromPath then uses "coloris/" + id.
std::shared_ptr<Engine::Texture2D> TextureManager::LoadTexture(const std::string& id) {
    const StringParameters* row = instance ? instance->FindRow(id) : nullptr;
    if (!row) return nullptr;
    return LoadTextureFromPath(id, row->GetByID("texture"));
}

// forcePath is a resource path or a colour: id "RED" with "(255, 0, 0)" gives a 4 by 4 texture
// named "coloris/RED". Null comes back when the colour cannot be read or the picture cannot be
// loaded.
std::shared_ptr<Engine::Texture2D> TextureManager::LoadTextureFromPath(const std::string& id, const std::string& forcePath) {
    std::string path = forcePath.empty() ? "coloris/" + id : forcePath;
    if (StringTools::TrimWhiteSpace(path).starts_with("(")) {
        const std::string name = "coloris/" + id;
        // The key holds the id and not the colour, so once a texture of that name is in the list,
        // a later call with the same id gets it whatever numbers its text holds.
        if (!CachedTexture(name)) {
            const auto pieces = Quorvel::Tools::SplitAtAny(path, {"(", ",", ")"});
            int rgb[3] = {0, 0, 0};
            bool readable = pieces.size() == 3;
            for (std::size_t i = 0; readable && i < 3; ++i) {
                const std::string piece(StringTools::TrimWhiteSpace(pieces[i]));
                char* end = nullptr;
                const long value = std::strtol(piece.c_str(), &end, 10);
                // strtol stops at the first character it cannot use, so a piece counts only if its
                // end was reached: "12x" fails. The empty check is needed because strtol gives 0
                // for an empty piece and also stops on the terminator.
                readable = !piece.empty() && end && *end == '\0';
                rgb[i] = static_cast<int>(value);
            }
            if (!readable) {
                Engine::Log::Error("Unable to read the colour " + path + " of texture " + id);
                return nullptr;
            }
            const Engine::Color colour(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f);
            auto texture = std::make_shared<Engine::Texture2D>(4, 4, name);
            texture->Fill(colour);
            texture->Apply();
            loadedTextures.push_back(texture);
            Engine::Log::Info("Creating texture for color " + id + ": (" + std::to_string(rgb[0]) + ", " + std::to_string(rgb[1]) +
                              ", " + std::to_string(rgb[2]) + ")");
        }
        // From here a colour is looked up like a picture: the texture made now or by an earlier
        // call is found in the cache and no resource is read.
        path = name;
    }
    std::shared_ptr<Engine::Texture2D> texture = CachedTexture(path);
    if (!texture) {
        Engine::Log::Info("Tex: " + path);
        texture = ReadResourceTexture(path);
        // Only successes are stored, so a missing picture is tried again on each call.
        if (texture) loadedTextures.push_back(texture);
    }
    if (!texture) Engine::Log::Info("Unable to load texture for " + id);
    return texture;
}

std::shared_ptr<Engine::Sprite> TextureManager::LoadSprite(const std::string& id) {
    for (const auto& sprite : loadedSprites)
        if (sprite && sprite->name == id) return sprite;
    auto texture = LoadTexture(id);
    if (!texture) return nullptr;
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(), Engine::Vector2(0.5f, 0.5f));
    sprite->name = id;
    loadedSprites.push_back(sprite);
    return sprite;
}

std::shared_ptr<Engine::Sprite> TextureManager::LoadSpriteFromPath(const std::string& id, const std::string& forcePath) {
    // The list is shared with LoadSprite and keyed by id alone: if a sprite of this id exists,
    // forcePath is not looked at.
    for (const auto& sprite : loadedSprites)
        if (sprite && sprite->name == id) return sprite;
    auto texture = LoadTextureFromPath(id, forcePath);
    if (!texture) return nullptr;
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(), Engine::Vector2(0.5f, 0.5f));
    sprite->name = id;
    loadedSprites.push_back(sprite);
    return sprite;
}

// Members other than these two leave the material as it is. Nothing is switched back either, so
// the tag, keyword and queue of an earlier call remain.
void TextureManager::SetupBlendMode(Engine::Material& material, Quorvel::Enums::BlendMode blendMode) {
    using Quorvel::Enums::BlendMode;
    if (blendMode == BlendMode::Transparent) {
        material.SetOverrideTag("RenderType", "Transparent");
        material.EnableKeyword("_ALPHATEST_ON");
        material.renderQueue = 3000;
    } else if (blendMode == BlendMode::Cutout) {
        material.SetOverrideTag("RenderType", "TransparentCutout");
        material.EnableKeyword("_ALPHATEST_ON");
        material.renderQueue = 2450;
    }
}

// Rebuilds the matrix from the material's own "_uvOrientation", so that property must hold the new
// angle before this is called. A material without the property keeps its matrix.
void TextureManager::ApplyUvRotation(Engine::Material& mat, const std::string& uvID) {
    if (!mat.HasFloat("_uvOrientation")) {
        Engine::Log::Warning(mat.name + " has no uvOrientation property");
        return;
    }
    const float angle = mat.GetFloat("_uvOrientation");
    Engine::Log::Info("APPLYING ROTATION to " + uvID + " : " + Number(angle));
    mat.SetMatrix(uvID, UvTurn(angle));
}

void TextureManager::RotateMaterialUV(Engine::Material& mat, const std::string& texChannel, const std::string& uvID, float rotation) {
    const Engine::Vector2 scale = mat.GetTextureScale(texChannel);
    const Engine::Vector2 offset = mat.GetTextureOffset(texChannel);
    mat.SetMatrix(uvID, Engine::Matrix4x4::TRS(Engine::Vector3(offset.x, offset.y, 0), Engine::Quaternion::Euler(0, 0, rotation),
                                               Engine::Vector3(scale.x, scale.y, 1)));
}

// Returns copies, so a later SetTextureParameters does not touch them, and at least one row, which
// lets callers use front() without a check.
std::vector<StringParameters> TextureManager::RowsOf(const std::string& texID) {
    std::vector<StringParameters> rows;
    if (instance)
        for (const auto& row : instance->texParameters)
            if (row.GetByID("ref") == texID) rows.push_back(row);
    if (rows.empty()) {
        StringParameters row;
        row.Register("ref", texID);
        row.Register("texture", "coloris/" + texID);
        row.Register("tailleX", "1");
        row.Register("tailleY", "1");
        row.Register("channel", "_DetailAlbedoMap");
        row.Register("blendMode", "UnChanged");
        row.Register("alignment", "uv");
        rows.push_back(row);
    }
    return rows;
}

std::string TextureManager::ChannelOf(const StringParameters& row) {
    const std::string channel = row.GetByID("channel");
    return channel.empty() ? std::string(Engine::Material::kMainTexture) : channel;
}

std::string TextureManager::ChannelOf(const std::string& texID) { return ChannelOf(RowsOf(texID).front()); }

// Places only the first row; the others are just kept in `corresponding`. Texture, blend mode and
// placement follow in that order, so an early return or an exception leaves the earlier steps in
// effect. With a null go the local scale counts as one, and position and description stay at their
// defaults.
std::string TextureManager::ApplyTextureParameters(const std::string& texID, Engine::Material& mat, Engine::SceneObject* go,
                                                   const Engine::Rect& patternRect) {
    // The detail lines are only composed when they are written: a colour change places a texture
    // on every material of the product, and formatting the numbers would cost more than placing.
    const bool verbose = instance && instance->isLoggingEnabled && Engine::Log::PassesFilter(Engine::Log::Level::Info);
    auto detail = [verbose](auto&& line) {
        if (verbose) Engine::Log::Info(line());
    };
    const Engine::Vector3 localScale = go ? go->GetLocalScale() : Engine::Vector3::one();
    if (Engine::Log::PassesFilter(Engine::Log::Level::Info))
        Engine::Log::Info("ApplyTextureParameters: " + texID + " " + mat.name + " " + Text(localScale));

    const std::vector<StringParameters> rows = RowsOf(texID);
    if (instance) instance->corresponding = rows;
    const StringParameters& row = rows.front();
    detail([&] { return std::string("found TexParameters: " + row.GetDebugLog()); });

    // Texture.
    const std::string channel = ChannelOf(row);
    detail([&] { return std::string("Channel is " + channel); });
    // A failed load is only logged: the slot keeps the texture it had, and blend mode and
    // placement still go ahead.
    if (auto texture = LoadTextureFromPath(texID, row.GetByID("texture"))) {
        if (channel == "_BumpMap") mat.EnableKeyword("_NORMALMAP");
        mat.SetTexture(channel, texture);
    } else {
        Engine::Log::Info("Unable to load texture for " + texID);
    }

    // Blend.
    const std::string blend = row.GetByID("blendMode");
    detail([&] { return std::string("BlendMode is " + blend); });
    if (!blend.empty()) SetupBlendMode(mat, Quorvel::Enums::ParseBlendMode(blend));

    // Placement.
    float tailleX = 0.0f, tailleY = 0.0f;
    using Quorvel::Tools::Vector3Extensions;
    // Both sizes are divisors in the placement. If either cannot be read, scale, offset,
    // orientation and both rotation matrices stay as they were, while the texture and blend mode
    // are already set.
    if (!Vector3Extensions::TryParseNumber(StringTools::TrimWhiteSpace(row.GetByID("tailleX")), tailleX) ||
        !Vector3Extensions::TryParseNumber(StringTools::TrimWhiteSpace(row.GetByID("tailleY")), tailleY)) {
        return row.GetByID("linked");
    }
    // A bump map's scale and offset are written to the main slot, so placing one also moves the
    // main texture.
    const std::string slot = channel == "_BumpMap" ? "_MainTex" : channel;
    using Quorvel::Tools::SizeTools;
    using Quorvel::Tools::MeshTools;
    Quorvel::TexturePlacementInput in;
    in.texID = texID;
    in.tailleX = tailleX;
    in.tailleY = tailleY;
    in.alignment = row.GetByID("alignment");
    in.orientation = std::string(StringTools::TrimWhiteSpace(row.GetByID("orientation")));
    in.anchorModifier = row.GetByID("anchorModifier");
    in.originalMesh = MeshTools::isOriginalMesh(go);
    const Engine::Vector3 wsize = SizeTools::GetSize(go, true);
    const Engine::Vector3 meshSize = SizeTools::GetSize(go, false);
    in.worldSize = Engine::Vector2(wsize.x, wsize.y);
    in.meshSize = Engine::Vector2(meshSize.x, meshSize.y);
    in.localScale = Engine::Vector2(localScale.x, localScale.y);
    // Measured only for reshaped meshes, since ComputeTexturePlacement reads the extent in that
    // case alone.
    if (!in.originalMesh)
        in.extentFromPivot = Engine::Vector2(SizeTools::GetExtentFromPivot(go, Quorvel::Enums::Alignment::xRight),
                                             SizeTools::GetExtentFromPivot(go, Quorvel::Enums::Alignment::yTop));
    if (go) in.localPosition = Engine::Vector2(go->GetLocalPosition().x, go->GetLocalPosition().y);
    in.hasMaterialOrientation = mat.HasFloat("_uvOrientation");
    in.materialOrientation = mat.GetFloat("_uvOrientation");
    // The description is looked for on the parent of go, not on go itself. Without one, the
    // placement has no modifier and uses the anchor "InfG".
    const Engine::SceneObject* element = go ? go->GetParent() : nullptr;
    if (const auto* helper = element ? element->GetComponent<Quorvel::IElementDescription>() : nullptr) {
        in.hasElementDescription = true;
        in.matConfig = helper->GetDescriptionParameters().GetByID("MatConfig");
        in.anchor = helper->GetDescriptionParameters().GetByID("Anchor");
    }
    in.patternRect = patternRect;
    // Both numbers are drawn on each placement that gets this far, random alignment or not, so
    // after SeedPlacements the sequence does not depend on the alignments. Adding or dropping a
    // draw would change later random placements.
    in.random1 = Uniform();
    in.random2 = Uniform();
    const Quorvel::TexturePlacementResult placed = Quorvel::ComputeTexturePlacement(in);
    detail([&] { return std::string("MeshSize: " + Text(meshSize)); });
    detail([&] { return std::string("ObjSize: " + Text(wsize)); });
    detail([&] { return std::string(in.originalMesh ? "Original mesh" : "Reshaped mesh"); });
    detail([&] { return std::string("Scale: " + Text(placed.baseScale)); });
    detail([&] { return std::string("cHelper: " + std::string(in.hasElementDescription ? "found" : "none")); });
    detail([&] { return std::string("Modifier: " + placed.modifier); });
    detail([&] { return std::string("FinalOrientation: " + Number(placed.orientation)); });
    detail([&] { return std::string("rotatedScale: " + Text(placed.scale)); });
    detail([&] { return std::string("MaxOffset: " + Text(placed.maxOffset)); });
    detail([&] { return std::string("Texture offset: " + Text(placed.offset)); });
    if (patternRect.width != 0.0f || patternRect.height != 0.0f) Engine::Log::Info("Pattern rect detected: ");
    // Must come before the ApplyUvRotation calls, which read this property back. When the row gave
    // no angle, they rebuild both matrices from the one the material already has.
    if (placed.orientationChanged) mat.SetFloat("_uvOrientation", placed.orientation);

    mat.SetTextureScale(slot, placed.scale);
    mat.SetTextureOffset(slot, placed.offset);
    ApplyUvRotation(mat, "_MainRotation");
    ApplyUvRotation(mat, "_DetailRotation");
    return row.GetByID("linked");
}

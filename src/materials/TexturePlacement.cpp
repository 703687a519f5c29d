/*
 * Turns a row's pattern size, alignment and orientation, plus the measurements of one element,
 * into texture scale, offset and angle. ComputeTexturePlacement works in a fixed sequence: base
 * scale, angle, stretch factor e, offset range m to M, then the offset that the alignment picks.
 * Later stages read the results of earlier ones, so their order matters. The helpers parse
 * modifier texts and hold the corner and quarter-turn tables. Nothing is kept between calls, so
 * equal input gives equal output.
 */
#include "materials/TexturePlacement.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "geometry/Vector3Extensions.h"
#include "params/StringTools.h"

namespace Quorvel {

using Engine::Vector2;

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// A capital F at the end of the id marks an oriented pattern: only such ids take "f" modifiers,
// the 1 / cos stretch and the turning table.
bool EndsWithF(const std::string& id) { return !id.empty() && id.back() == 'F'; }

bool ReadNumber(std::string_view text, float& value) {
    return Tools::Vector3Extensions::TryParseNumber(Tools::StringTools::TrimWhiteSpace(text), value);
}

// Cosine with an exact zero at 90 degrees, where the float cosine leaves a tiny remainder.
float Cos(float degrees) { return degrees == 90.0f ? 0.0f : std::cos(degrees * kDegToRad); }

// Whole repeats of a pattern: a count that float division leaves a hair below a whole number
// (0.9 / 0.3 gives 2.9999998) is that whole number, or centring would jump by half a repeat.
float Floor(float value) { return std::floor(value + 1e-4f); }

std::string LowerTrimmed(std::string_view text) {
    std::string out(Tools::StringTools::TrimWhiteSpace(text));
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Applies "+v", "-v", "=v" or a bare number to the angle; anything unreadable leaves it.
void ApplyModifier(std::string modifier, const std::string& texID, float& angle) {
    if (modifier.empty()) return;
    // A leading "f" limits the modifier to oriented ids: "f+90" takes 45 to 135 for "WOODF" and
    // leaves 45 for "WOOD".
    if (modifier[0] == 'f' || modifier[0] == 'F') {
        if (!EndsWithF(texID)) return;
        modifier.erase(0, 1);
    }
    if (modifier.empty()) return;
    float value = 0.0f;
    const char sign = modifier[0];
    // A leading minus subtracts, so setting the angle to -90 takes "=-90".
    if (sign == '+' || sign == '-' || sign == '=') {
        if (!ReadNumber(std::string_view(modifier).substr(1), value)) return;
        if (sign == '+') angle += value;
        else if (sign == '-') angle -= value;
        else angle = value;
    } else if (ReadNumber(modifier, value)) {
        angle = value;
    }
}

Vector2 AnchorOffset(const std::string& anchor, const Vector2& m, const Vector2& M) {
    if (anchor == "InfG") return m;
    if (anchor == "InfD") return {M.x, 0.0f};
    if (anchor == "SupG") return {0.0f, M.y};
    if (anchor == "SupD") return M;
    return {0.0f, 0.0f};
}

// The turning table of the oriented alignments; false when the modifier names no quarter turn.
bool Turn(const std::string& alignment, const std::string& turning, const std::string& modifier, const Vector2& m,
          const Vector2& M, Vector2& offset) {
    // Index into the tables below: 0 for a quarter turn, 1 for a half, 2 for three quarters. -90
    // shares index 2 with +270 because both end at the same angle. The text must already be
    // trimmed and in lower case.
    const int turn = modifier == "f+90" ? 0 : (modifier == "f+180" || modifier == "f-180") ? 1 : (modifier == "f+270" || modifier == "f-90") ? 2 : -1;
    if (turn < 0) return false;
    const bool cw = turning == "CW";
    if (alignment == "uvMaxX") {
        const Vector2 cwTurns[3] = {{m.x, m.y}, {m.x, M.y}, {M.x, M.y}};
        const Vector2 ccwTurns[3] = {{M.x, M.y}, {m.x, M.y}, {m.x, m.y}};
        offset = cw ? cwTurns[turn] : ccwTurns[turn];
    } else if (alignment == "uvMaxY") {
        const Vector2 cwTurns[3] = {{M.x, M.y}, {M.x, m.y}, {m.x, m.y}};
        const Vector2 ccwTurns[3] = {{m.x, m.y}, {M.x, m.y}, {M.x, M.y}};
        offset = cw ? cwTurns[turn] : ccwTurns[turn];
    } else if (alignment == "uvMax") {
        const Vector2 turns[3] = {{0.0f, M.y}, {0.0f, 0.0f}, {M.x, 0.0f}};
        offset = turns[turn];
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string MatConfigModifier(const std::string& matConfig) {
    const auto colon = matConfig.find(':');
    if (colon == std::string::npos) return {};
    const auto next = matConfig.find(':', colon + 1);
    // For "A:f+90:B" the colons are at 1 and 6, so 4 characters are taken: "f+90".
    return matConfig.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
}

TexturePlacementResult ComputeTexturePlacement(const TexturePlacementInput& in) {
    TexturePlacementResult out;
    const float tx = in.tailleX, ty = in.tailleY;
    const bool oriented = EndsWithF(in.texID);
    const Vector2 wsize = in.worldSize;

    // Base scale: a delivered mesh carries 0..1 texture coordinates, a reshaped one real sizes.
    Vector2 s = in.originalMesh ? Vector2(in.meshSize.x * std::fabs(in.localScale.x) / tx, in.meshSize.y * std::fabs(in.localScale.y) / ty)
                                : Vector2(1.0f / tx, 1.0f / ty);
    // With tailleX 0.5, a delivered mesh 1 wide at local scale 2 gets 4 repeats across it; a
    // reshaped one gets 2 per unit of length, whatever its size. Only x is made positive here; y
    // keeps the sign of tailleY.
    s.x = std::fabs(s.x);
    out.baseScale = s;

    // Orientation.
    float a = in.hasMaterialOrientation ? in.materialOrientation : 0.0f;
    out.modifier = in.hasElementDescription ? MatConfigModifier(in.matConfig) : std::string();
    float given = 0.0f;
    // The modifier acts only on an angle the row gives. The result is stored in the material, so
    // adding "+90" to the material's own angle would turn it further on each placement.
    if (!in.orientation.empty() && ReadNumber(in.orientation, given)) {
        a = given;
        ApplyModifier(out.modifier, in.texID, a);
        out.orientationChanged = true;
    }
    out.orientation = a;

    const std::string anchor = in.hasElementDescription ? in.anchor : std::string("InfG");

    // Rotation scale factor and texture scale. An oriented pattern turned a quarter would need an
    // infinite stretch (1 / cos 90): it keeps its plain scale there.
    float e = 1.0f;
    Vector2 cd = s;
    const float cosA = std::fabs(Cos(a));
    if (oriented) {
        // At 60 degrees cos is 0.5, so e is 2 and the scale doubles. The threshold also catches
        // 270 and -90, where Cos leaves a tiny remainder instead of zero.
        e = cosA < 1e-6f ? 1.0f : 1.0f / cosA;
        cd = Vector2(std::fabs(s.x) * e, std::fabs(s.y) * e);
    } else {
        // Here e leaves the scale alone and only widens the offset range: 1 at angle 0, 1.5 at 60
        // degrees.
        e = a == 0.0f ? 1.0f : cosA + 1.0f;
    }
    out.rotationScale = e;
    out.scale = cd;

    // Pattern rectangle terms.
    const Engine::Rect& rect = in.patternRect;
    const bool hasRect = rect.width != 0.0f || rect.height != 0.0f;
    float p0 = 0.0f;
    Vector2 gf;
    if (hasRect) {
        // Both are counted in repeats: p0 is the element's distance from the rectangle's start, gf
        // how far its far edge passes the rectangle's. Only "uvCenteredX" uses p0, and only the
        // two extend alignments on a reshaped mesh use gf.
        p0 = (in.localPosition.x - rect.x) / tx;
        gf = Vector2((in.localPosition.x + wsize.x - (rect.x + rect.width)) / tx, (in.localPosition.y + wsize.y - (rect.y + rect.height)) / ty);
    }

    // Offset range.
    Vector2 m;
    Vector2 M;
    const std::string& alignment = in.alignment;
    const float aRad = a * kDegToRad;
    if (!in.originalMesh) {
        const Vector2 E = in.extentFromPivot;
        if (alignment.starts_with("uv")) {
            M = Vector2(wsize.x / tx * e, wsize.y / ty * e);
        } else if (alignment == "extendMaxCentered") {
            M = Vector2(-(E.x / tx) * e - gf.x, -(E.y / ty) * e - gf.y);
        } else if (alignment == "extendMaxSideCentered") {
            m = Vector2(-tx * std::sin(aRad) - gf.x, -ty * std::cos(aRad) - gf.y);
            M = Vector2(-std::sin(aRad) * std::fmod(E.x, tx) / tx - gf.x, -std::cos(aRad) * std::fmod(E.y, ty) / ty - gf.y);
        }
    } else {
        // With scale 2.5, M is -1.5, so coordinate 1 samples the texture at 2.5 - 1.5 = 1: the
        // pattern ends on a whole repeat at the far edge.
        M = Vector2(1.0f - cd.x, 1.0f - cd.y);
    }

    // Offset.
    Vector2 offset = AnchorOffset(anchor, m, M);
    const std::string rawModifier = LowerTrimmed(out.modifier);
    const std::string turning(Tools::StringTools::TrimWhiteSpace(in.anchorModifier));
    const bool turns = !rawModifier.empty() && oriented && (turning == "CW" || turning == "CCW");
    auto floorOf = [](const Vector2& v) { return Vector2(Floor(v.x), Floor(v.y)); };
    if (alignment == "uvMaxX") {
        offset = Vector2(M.x, m.y);
        // Turn leaves the offset alone when the modifier names no quarter turn, so its result can
        // be ignored and the value set before it stands.
        if (turns) Turn(alignment, turning, rawModifier, m, M, offset);
    } else if (alignment == "uvMaxY") {
        if (!in.originalMesh)
            M = hasRect ? Vector2(-(rect.width / tx) * e, -(rect.height / ty) * e) : Vector2(-(wsize.x / tx) * e, -(wsize.y / ty) * e);
        offset = Vector2(m.x, M.y);
        if (turns) Turn(alignment, turning, rawModifier, m, M, offset);
    } else if (alignment == "uvMax") {
        m = Vector2();
        M = Vector2(-(wsize.x / tx) * e, -(wsize.y / ty) * e);
        offset = M;
        if (turns) Turn(alignment, turning, rawModifier, m, M, offset);
    } else if (alignment == "uvMaxXY") {
        offset = M;
    } else if (alignment == "uvMinX") {
        const bool quarter = rawModifier == "f+90" || rawModifier == "f-90" || rawModifier == "f+270";
        // On a quarter turn only the broken part of a repeat is taken back: s.x 2.3 with e 1 gives
        // -0.3.
        offset.x = oriented && quarter ? -e * (s.x - Floor(s.x)) : m.x;
    } else if (alignment == "uvCentered" || alignment == "uvCenteredX") {
        // On a reshaped mesh with M.x 2.4, Mp.x is 2 - 2.4 + 1 = 0.6 and the offset 0.3. The
        // pattern then runs from 0.3 to 2.7, with an equal piece of 0.7 repeat at both ends.
        const Vector2 mp = m - floorOf(m);
        const Vector2 Mp = floorOf(M) - M + Vector2(1.0f, 1.0f);
        if (alignment == "uvCentered") {
            offset = (Mp - mp) * 0.5f;
        } else {
            // The centring shift is split over x and y by the angle; p0, the element's place
            // within the pattern rectangle, enters x alone.
            offset.x = std::cos(aRad) * (p0 + (Mp.x + mp.x) / 2.0f);
            offset.y += std::sin(aRad) * (Mp.x + mp.x) / 2.0f;
        }
    } else if (alignment == "uvCenteredY") {
        offset.y = (M.y - m.y) / 2.0f;
    } else if (alignment == "uvRandom") {
        offset = Vector2(in.random1, in.random2);
    } else if (alignment == "uvRandomX") {
        offset.x = in.random1;
    } else if (alignment == "uvRandomY") {
        offset.y = in.random2;
    } else if (alignment == "extendMaxCentered" || alignment == "extendMaxSideCentered") {
        offset = (M - m) * 0.5f;
    }
    // "uvMaxY" and "uvMax" may have replaced the range, so it is stored only now.
    out.minOffset = m;
    out.maxOffset = M;
    out.offset = offset;
    return out;
}

}  // namespace Quorvel

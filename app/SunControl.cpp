#include "SunControl.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/compat/Charconv.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/EventSystem.h"

namespace App {

SunControl* SunControl::instance = nullptr;

namespace {
std::string FloatText(float value) {
    char text[32];
    const auto result = Engine::Compat::ToChars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}
}  // namespace

void SunControl::Awake() { instance = this; }

void SunControl::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SunControl::Set(float newAzimuth, float newElevation) {
    azimuth = std::fmod(std::fmod(newAzimuth, 360.0f) + 360.0f, 360.0f);
    elevation = std::clamp(newElevation, kMinElevation, kMaxElevation);
    Apply();
}

void SunControl::Apply() {
    Engine::SceneObject* light = sun.Get();
    if (!light) return;
    const float a = azimuth * 0.017453292f, e = elevation * 0.017453292f;
    light->SetRotation(Engine::Quaternion::LookRotation(Engine::Vector3(std::cos(e) * std::sin(a), -std::sin(e), std::cos(e) * std::cos(a))));
}

void SunControl::Update() {
    if (!dragging || !Engine::Input::GetPointer() || Engine::Input::GetPointerDown()) return;
    if (Engine::EventSystem* events = Engine::EventSystem::current.Get(); events && events->IsPointerOverUI(Engine::Input::GetPointerPosition())) return;
    const Engine::Vector2 delta = Engine::Input::GetPointerDelta();
    if (delta.x != 0.0f || delta.y != 0.0f) Set(azimuth + delta.x * kDegreesPerPixel, elevation + delta.y * kDegreesPerPixel);
}

std::optional<std::pair<float, float>> SunControl::Parse(const std::string& text) {
    std::istringstream in(text);
    std::string first, second, rest;
    in >> first >> second >> rest;
    float a = 0.0f, e = 0.0f;
    const auto readA = Engine::Compat::FromChars(first.data(), first.data() + first.size(), a);
    const auto readE = Engine::Compat::FromChars(second.data(), second.data() + second.size(), e);
    if (first.empty() || second.empty() || !rest.empty() || readA.ec != std::errc() || readE.ec != std::errc() ||
        readA.ptr != first.data() + first.size() || readE.ptr != second.data() + second.size() || !std::isfinite(a) || !std::isfinite(e))
        return std::nullopt;
    return std::make_pair(a, e);
}

bool SunControl::SaveTo(const std::string& folder) const {
    if (folder.empty()) return false;
    const std::string text = FloatText(azimuth) + " " + FloatText(elevation) + "\n";
    std::string error;
    if (Engine::WriteFileAtomic((std::filesystem::path(folder) / kFileName).string(), std::string_view(text), &error)) return true;
    Engine::Log::Error("The sun is not saved: " + error);
    return false;
}

bool SunControl::LoadFrom(const std::string& folder) {
    std::ifstream in(std::filesystem::path(folder) / kFileName);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    const auto angles = Parse(text.str());
    if (!angles) {
        Engine::Log::Warning("The project's sun does not read: " + (std::filesystem::path(folder) / kFileName).string());
        return false;
    }
    Set(angles->first, angles->second);
    Engine::Log::Info("Sun: azimuth " + FloatText(azimuth) + ", elevation " + FloatText(elevation));
    return true;
}

}  // namespace App

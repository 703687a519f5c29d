#pragma once
// The sun's direction as two angles the user sets: its azimuth (degrees, 0 shining along +z, 90
// along +x) and its elevation above the horizon (5 to 85 degrees). While `dragging` is on, a drag
// on the 3D view turns it (across: azimuth, up and down: elevation). A project keeps its sun in
// "sun.txt" beside its element file.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace App {

class SunControl : public Engine::ComponentOf<SunControl> {
public:
    static constexpr const char* kFileName = "sun.txt";
    static constexpr float kMinElevation = 5.0f;
    static constexpr float kMaxElevation = 85.0f;
    static constexpr float kDegreesPerPixel = 0.3f;

    static SunControl* instance;

    Engine::Ref<Engine::SceneObject> sun;
    float azimuth = 42.5f;
    float elevation = 42.6f;
    bool dragging = false;

    void Set(float newAzimuth, float newElevation);
    // Writes "azimuth elevation" into the folder (atomically); false (logged) on failure.
    bool SaveTo(const std::string& folder) const;
    // Reads the folder's sun; false (nothing changes) when it has none or it does not read.
    bool LoadFrom(const std::string& folder);
    // "42.5 42.6" into the two angles; none for other text.
    static std::optional<std::pair<float, float>> Parse(const std::string& text);

protected:
    void Awake() override;
    void Start() override { Apply(); }
    void Update() override;
    void OnDestroy() override;

private:
    void Apply();
};

}  // namespace App

#pragma once
// What a camera does to its area before drawing.
namespace Engine {

enum class CameraClearFlags {
    Skybox = 1,      // the sky gradient of RenderSettings, and depth
    SolidColor = 2,  // the camera's background colour, and depth
    Depth = 3,       // depth only: the camera draws over what is there
    Nothing = 4,     // nothing: colour and depth stay
};

}  // namespace Engine

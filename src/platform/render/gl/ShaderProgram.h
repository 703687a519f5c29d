#pragma once
// A linked GLSL program. Sources are written once without a version line; ComposeShaderSource adds
// "#version 330 core" or "#version 300 es" with default precisions, then the defines.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/GraphicsContext.h"
#include "platform/render/gl/Gl.h"

namespace Engine {

enum class ShaderStage { Vertex = 0, Fragment = 1 };

std::string ComposeShaderSource(GraphicsApi api, ShaderStage stage, const std::string& body,
                                const std::vector<std::string>& defines);

class ShaderProgram {
public:
    // None when compiling or linking fails; the driver's log goes to the error log and `error`.
    static std::unique_ptr<ShaderProgram> Build(GraphicsApi api, const std::string& vertexBody,
                                                const std::string& fragmentBody,
                                                const std::vector<std::string>& defines, std::string* error = nullptr);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    GLuint GetId() const { return id_; }
    void Use() const { glUseProgram(id_); }
    // -1 for uniforms the program does not have (or that the compiler removed).
    GLint Location(const char* name);
    // Binds a sampler uniform to a texture unit once (samplers keep their unit).
    void SetSamplerUnit(const char* name, int unit);

private:
    explicit ShaderProgram(GLuint id) : id_(id) {}
    GLuint id_;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace Engine

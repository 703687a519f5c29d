#include "platform/render/gl/ShaderProgram.h"

#include "platform/core/Log.h"

namespace Engine {

std::string ComposeShaderSource(GraphicsApi api, ShaderStage stage, const std::string& body,
                                const std::vector<std::string>& defines) {
    std::string source;
    if (api == GraphicsApi::Es3) {
        source = "#version 300 es\n";
        // Fragment shaders of OpenGL ES have no default float precision, and shadow samplers have
        // none in either stage.
        source += "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
                  "precision highp sampler2DShadow;\n";
        source += "#define GRAPHICS_ES 1\n";
    } else {
        source = "#version 330 core\n";
    }
    source += stage == ShaderStage::Vertex ? "#define VERTEX_STAGE 1\n" : "#define FRAGMENT_STAGE 1\n";
    for (const std::string& define : defines) source += "#define " + define + " 1\n";
    source += "#line 1\n";
    source += body;
    return source;
}

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.c_str();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, text.data());
    return text.c_str();
}

GLuint CompileStage(GLenum type, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(GraphicsApi api, const std::string& vertexBody,
                                                    const std::string& fragmentBody,
                                                    const std::vector<std::string>& defines, std::string* error) {
    std::string message;
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, ComposeShaderSource(api, ShaderStage::Vertex, vertexBody, defines), message);
    GLuint fragment = 0;
    if (vertex)
        fragment = CompileStage(GL_FRAGMENT_SHADER, ComposeShaderSource(api, ShaderStage::Fragment, fragmentBody, defines), message);
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            message = "link: " + ProgramLog(program);
            glDeleteProgram(program);
            program = 0;
        }
    }
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    if (!program) {
        Log::Error("Shader program failed: " + message);
        if (error) *error = message;
        return nullptr;
    }
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(id_); }

GLint ShaderProgram::Location(const char* name) {
    const auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const GLint location = glGetUniformLocation(id_, name);
    locations_.emplace(name, location);
    return location;
}

void ShaderProgram::SetSamplerUnit(const char* name, int unit) {
    const GLint location = Location(name);
    if (location < 0) return;
    glUseProgram(id_);
    glUniform1i(location, unit);
}

}  // namespace Engine

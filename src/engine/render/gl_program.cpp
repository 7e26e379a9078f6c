/*
 * Builds a GL program from two shader sources and sets its uniforms by name. The constructor
 * compiles both stages, links them and throws if a step fails, so a constructed object holds a
 * linked program. The setters look the name up through a shared location cache and write to
 * whichever program is current, so Use() has to be called first.
 */
#include "engine/render/gl_program.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>

namespace engine {
namespace {

GLuint Compile(const std::string& name, GLenum stage, const std::string& source, const std::string& defines) {
    const GLuint shader = glCreateShader(stage);
    std::string full = source;
    // GLSL wants #version ahead of other code, so the defines go after the first newline. With no
    // newline in the source, npos + 1 wraps to 0 and they land at the front. They need a newline
    // of their own at the end, or they run into the next source line.
    full.insert(full.find('\n') + 1, defines);
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    std::string log(4096, '\0');
    GLsizei length = 0;
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), &length, log.data());
    glDeleteShader(shader);
    // GL reports the length without the terminator, so this trims the padding; logs beyond the
    // buffer are cut short.
    log.resize(static_cast<size_t>(length));
    throw std::runtime_error("shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             ") failed to compile: " + log);
}

}  // namespace

GlProgram::GlProgram(std::string name, const std::string& vertexSource, const std::string& fragmentSource,
                     const std::string& defines)
    : _name(std::move(name)) {
    const GLuint vertex = Compile(_name, GL_VERTEX_SHADER, vertexSource, defines);
    const GLuint fragment = Compile(_name, GL_FRAGMENT_SHADER, fragmentSource, defines);
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // Attached shaders are just flagged here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE)
        return;
    std::string log(4096, '\0');
    GLsizei length = 0;
    glGetProgramInfoLog(_program, static_cast<GLsizei>(log.size()), &length, log.data());
    // The destructor does not run when a constructor throws, so the program is released here.
    glDeleteProgram(_program);
    log.resize(static_cast<size_t>(length));
    throw std::runtime_error("shader program '" + _name + "' failed to link: " + log);
}

GlProgram::~GlProgram() {
    glDeleteProgram(_program);
}

void GlProgram::Use() const {
    glUseProgram(_program);
}

int GlProgram::Location(const std::string& uniform) {
    const auto found = _locations.find(uniform);
    if (found != _locations.end())
        return found->second;
    const int location = glGetUniformLocation(_program, uniform.c_str());
    // Misses are cached as -1 too, so an unused uniform costs one GL query. Locations stay fixed
    // after linking, which keeps the cache valid.
    _locations.emplace(uniform, location);
    return location;
}

void GlProgram::Set(const std::string& uniform, float value) {
    glUniform1f(Location(uniform), value);
}
void GlProgram::Set(const std::string& uniform, const Vec2& value) {
    glUniform2f(Location(uniform), value.x, value.y);
}
void GlProgram::Set(const std::string& uniform, const Vec3& value) {
    glUniform3f(Location(uniform), value.x, value.y, value.z);
}
void GlProgram::Set(const std::string& uniform, const Vec4& value) {
    glUniform4f(Location(uniform), value.x, value.y, value.z, value.w);
}
void GlProgram::Set(const std::string& uniform, const Mat4& value) {
    // GL_FALSE means no transpose: glm's column-major layout is what GL expects.
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
// Uploads three components, so the uniform must be a vec3; alpha is dropped and `scale` can push
// the values above 1.
void GlProgram::SetColor(const std::string& uniform, const Color& value, float scale) {
    glUniform3f(Location(uniform), value.r * scale, value.g * scale, value.b * scale);
}
// Takes the unit's index, such as 0, not GL_TEXTURE0.
void GlProgram::SetSampler(const std::string& uniform, int unit) {
    glUniform1i(Location(uniform), unit);
}

}  // namespace engine

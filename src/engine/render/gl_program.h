// A linked GLSL program with cached uniform locations; used only inside the renderer.
#pragma once

#include "engine/core/math.h"

#include <string>
#include <unordered_map>

namespace engine {

/// Compiles and links a vertex and fragment shader; throws with the program's name and the GL log on failure.
class GlProgram {
public:
    /// `defines` go right after the #version line of both stages.
    GlProgram(std::string name, const std::string& vertexSource, const std::string& fragmentSource,
              const std::string& defines = "");
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    /// Location of a uniform (-1 when the program does not use it, which GL ignores).
    int Location(const std::string& uniform);
    void Set(const std::string& uniform, float value);
    void Set(const std::string& uniform, const Vec2& value);
    void Set(const std::string& uniform, const Vec3& value);
    void Set(const std::string& uniform, const Vec4& value);
    void Set(const std::string& uniform, const Mat4& value);
    void SetColor(const std::string& uniform, const Color& value, float scale = 1);
    void SetSampler(const std::string& uniform, int unit);

private:
    std::string _name;
    uint32_t _program = 0;
    std::unordered_map<std::string, int> _locations;
};

}  // namespace engine

// GLSL ES 3.00 sources of the renderer's programs. Kept in the binary so nothing is read from disk at run time.
#pragma once

#include <string>

namespace engine::shaders {

/// Defined in front of a world fragment shader for its variant that cuts out dissolved fragments.
inline constexpr const char* kDissolveDefine = "#define DISSOLVE 1\n";

/// Shared by every world program: instanced mesh transform with per-instance colour, uv, glow and flags.
extern const std::string kWorldVertex;
/// Sun, sky light, rim, soft shadows, dissolve and fog.
extern const std::string kLitFragment;
/// Flat colour, texture, glow and fog.
extern const std::string kUnlitFragment;
/// The sky gradient along the view direction.
extern const std::string kSkyMeshFragment;
/// Depth only, for the shadow map (cuts out dissolved fragments); transforms positions and nothing else.
extern const std::string kShadowVertex;
extern const std::string kShadowFragment;
/// The background sky drawn as one screen-covering triangle.
extern const std::string kSkyVertex;
extern const std::string kSkyFragment;
/// Camera-facing ribbons built on the CPU.
extern const std::string kLineVertex;
extern const std::string kLineFragment;
/// Instanced camera-facing quads.
extern const std::string kSpriteVertex;
extern const std::string kSpriteFragment;
/// Interface quads with rounded corners, radial fills, glyph sampling, outlines and clip rectangles.
extern const std::string kUiVertex;
extern const std::string kUiFragment;

}  // namespace engine::shaders

/*
 * Builds the GLSL text of the renderer's programs by joining shared pieces in front of each
 * program's own code. The strings are constructed at start-up in the order they are defined, so
 * one built from another has to follow it, and static objects in other .cpp files can't count on
 * them yet. A vertex shader's outputs meet the fragment shader's inputs by name and type, and the
 * fixed attribute locations must match the vertex array set-up.
 */
#include "engine/render/shaders.h"

namespace engine::shaders {

namespace {

// Pieces shared by several programs, joined in front of each program's own part.
const char* const kHeader = "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";

// SkyColor bends the gradient by 1 / uSkySharpness, which must not be zero: at sharpness 2, height
// 0.25 gives 0.5, halfway from horizon to top. Looking straight at the sun adds 1.4 times the
// glow. Linear fog from 10 to 50 is half strength at distance 30; the max keeps equal start and
// end from dividing by zero. SoftClip leaves values up to 0.8 alone, turns 1.0 into 0.9 and
// approaches 1.0 without passing it.
const char* const kSkyAndFog = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform float uSkySharpness;
uniform vec3 uSunGlow;
uniform vec3 uToSun;
uniform vec4 uFog;  // mode (0 none, 1 linear, 2 exponential), start, end, density
uniform vec3 uFogColor;
uniform float uFogUsesSky;
uniform vec3 uCameraPosition;

vec3 SkyColor(vec3 direction) {
    float height = clamp(direction.y, -1.0, 1.0);
    float bend = 1.0 / uSkySharpness;
    vec3 color = height >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(height, bend))
                               : mix(uSkyHorizon, uSkyBottom, pow(-height, bend));
    float sun = max(dot(direction, uToSun), 0.0);
    return color + uSunGlow * (pow(sun, 6.0) * 0.4 + pow(sun, 64.0));
}

vec3 ApplyFog(vec3 color, vec3 world) {
    if (uFog.x < 0.5) return color;
    vec3 toPoint = world - uCameraPosition;
    float distance = length(toPoint);
    float amount = uFog.x < 1.5 ? clamp((distance - uFog.y) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0)
                                : 1.0 - exp(-uFog.w * distance);
    vec3 fogColor = uFogUsesSky > 0.5 ? SkyColor(toPoint / max(distance, 0.0001)) : uFogColor;
    return mix(color, fogColor, amount);
}

// Bright colours roll off towards white instead of clipping flat.
vec3 SoftClip(vec3 color) {
    vec3 over = max(color - 0.8, 0.0);
    return min(color, 0.8) + over / (1.0 + over * 5.0);
}
)";

}  // namespace

// Locations 4 to 14 follow the field order of InstanceData, with the model matrix taking four and
// the normal matrix three. Normals have their own matrix because under uneven scaling the model
// matrix would tilt them off the surface. The shadow lookup starts slightly off the surface along
// the normal, which keeps a surface from shadowing itself.
const std::string kWorldVertex = std::string(kHeader) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iUvScaleOffset;
layout(location = 13) in vec4 iEmission;
layout(location = 14) in vec4 iParams;  // dissolve, receives shadows

uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;


out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vEmission;
out vec4 vParams;
out vec3 vLocal;
out vec4 vShadowCoord;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vUv = aUv * iUvScaleOffset.xy + iUvScaleOffset.zw;
    vColor = aColor * iColor;
    vEmission = iEmission;
    vParams = iParams;
    vLocal = aPosition;
    vShadowCoord = uShadowMatrix * vec4(vWorld + vNormal * uShadowNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

namespace {
// Mirrors the outputs of kWorldVertex, so a changed name or type there must change here too, or
// the programs won't link.
const char* const kWorldInputs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vEmission;
in vec4 vParams;
in vec3 vLocal;
in vec4 vShadowCoord;
out vec4 fragColor;
uniform sampler2D uTexture;
)";

// Needs vParams (x: dissolve amount) and vLocal (object-space position, so the pattern sticks to the object).
const char* const kDissolve = R"(
uniform vec4 uDissolveEdge;  // colour, width

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float ValueNoise(vec3 p) {
    vec3 cell = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(cell), Hash(cell + vec3(1, 0, 0)), f.x),
                   mix(Hash(cell + vec3(0, 1, 0)), Hash(cell + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(cell + vec3(0, 0, 1)), Hash(cell + vec3(1, 0, 1)), f.x),
                   mix(Hash(cell + vec3(0, 1, 1)), Hash(cell + vec3(1, 1, 1)), f.x), f.y), f.z);
}

// Cuts away dissolved fragments; returns the glow of the burning edge. Only the DISSOLVE variant may discard, since
// a shader that can discard loses the early depth test and pays for every hidden fragment.
vec3 Dissolve() {
#ifndef DISSOLVE
    return vec3(0.0);
#else
    float amount = vParams.x;
    if (amount <= 0.0) return vec3(0.0);
    float noise = ValueNoise(vLocal * 6.0) * 0.7 + ValueNoise(vLocal * 17.0) * 0.3;
    if (noise < amount) discard;
    float edge = 1.0 - smoothstep(0.0, uDissolveEdge.w, noise - amount);
    return uDissolveEdge.rgb * edge * 2.0;
#endif
}
)";
}  // namespace

// SunVisibility takes the sun-facing term and returns it unchanged when shadows are off, the
// instance receives none or the point lies outside the map, so those areas count as lit. Otherwise
// four depth comparisons are averaged: two lit of four halve the term. With uShadowStrength 0.6,
// full shadow still leaves a shade of 0.4. Diffuse is 0.2 where the surface is edge-on to the sun
// and reaches 0 at a facing of -0.25. Back faces flip their normal, so both sides of a thin mesh
// are lit. Fog comes before SoftClip, so it is rolled off as well.
const std::string kLitFragment = std::string(kHeader) + kSkyAndFog + kWorldInputs + kDissolve + R"(
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uRimColor;
uniform float uRimPower;
uniform float uSpecular;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowStrength;
uniform vec3 uShadowTint;
uniform float uShadowsOn;

// How much sun reaches the fragment: 0 in shadow, 1 in full light, soft at the edges.
float SunVisibility(float facing) {
    if (uShadowsOn < 0.5 || vParams.y < 0.5 || facing <= 0.0) return facing;
    vec3 coord = vShadowCoord.xyz / vShadowCoord.w;
    if (coord.x <= 0.0 || coord.x >= 1.0 || coord.y <= 0.0 || coord.y >= 1.0 || coord.z >= 1.0) return facing;
    float o = uShadowTexel * 0.75;
    float lit = texture(uShadowMap, coord + vec3(-o, -o, 0.0)) + texture(uShadowMap, coord + vec3(o, -o, 0.0)) +
                texture(uShadowMap, coord + vec3(-o, o, 0.0)) + texture(uShadowMap, coord + vec3(o, o, 0.0));
    return lit * 0.25 * facing;
}

void main() {
    vec3 edgeGlow = Dissolve();
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 toCamera = normalize(uCameraPosition - vWorld);
    float facing = dot(normal, uToSun);
    // Wrapped diffuse keeps the dark side soft, as on painted toys.
    float diffuse = clamp((facing + 0.25) / 1.25, 0.0, 1.0);
    float visible = SunVisibility(smoothstep(-0.1, 0.15, facing));
    float shade = mix(1.0 - uShadowStrength, 1.0, visible);
    vec3 sky = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
    vec3 light = sky * mix(uShadowTint, vec3(1.0), shade) + uSunColor * diffuse * shade;
    vec3 halfway = normalize(uToSun + toCamera);
    float highlight = pow(max(dot(normal, halfway), 0.0), 40.0) * uSpecular * visible;
    // Rim outlines what stands; floors and tops, seen at grazing angles, would only turn milky.
    float rim = pow(1.0 - max(dot(normal, toCamera), 0.0), uRimPower) * (1.0 - smoothstep(0.5, 0.95, normal.y));
    vec3 color = base.rgb * light + uSunColor * highlight + uRimColor * rim * (0.4 + 0.6 * shade);
    color += vEmission.rgb * vEmission.a + edgeGlow;
    fragColor = vec4(SoftClip(ApplyFog(color, vWorld)), base.a);
}
)";

// Emission strength sits in the alpha of vEmission: colour 0.5 at strength 2 adds 1.0 before fog
// and SoftClip.
const std::string kUnlitFragment = std::string(kHeader) + kSkyAndFog + kWorldInputs + kDissolve + R"(
void main() {
    vec3 edgeGlow = Dissolve();
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 color = base.rgb + vEmission.rgb * vEmission.a + edgeGlow;
    fragColor = vec4(SoftClip(ApplyFog(color, vWorld)), base.a);
}
)";

// Colours each fragment by the ray from the camera through it, so the mesh looks like a window
// onto the sky whatever its shape; the instance and vertex colours contribute only alpha.
const std::string kSkyMeshFragment = std::string(kHeader) + kSkyAndFog + kWorldInputs + kDissolve + R"(
void main() {
    fragColor = vec4(SkyColor(normalize(vWorld - uCameraPosition)), vColor.a);
}
)";

// Keeps the attribute locations of kWorldVertex, so the same vertex and instance layout feeds
// both. It passes on just the two values Dissolve needs.
const std::string kShadowVertex = std::string(kHeader) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 14) in vec4 iParams;
uniform mat4 uViewProjection;
out vec4 vParams;
out vec3 vLocal;
void main() {
    vParams = iParams;
    vLocal = aPosition;
    gl_Position = uViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

// Declares vParams and vLocal itself, ahead of kDissolve which reads them, because kShadowVertex
// writes none of the other world inputs. The returned glow is ignored; what counts is the discard,
// which keeps cut fragments out of the depth map. The noise depends only on object-space position,
// so the shadow gets the same holes as the visible surface. It stays below 1, so an amount of 1
// cuts everything.
const std::string kShadowFragment = std::string(kHeader) + R"(
in vec4 vParams;
in vec3 vLocal;
out vec4 fragColor;
)" + kDissolve + R"(
void main() {
    Dissolve();
    fragColor = vec4(1.0);
}
)";

// Needs no vertex buffer: vertex ids 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), one triangle
// that covers the screen. Depth 1.0 puts it on the far plane. The direction runs from the near to
// the far point of each corner and is left unnormalised, so that it interpolates correctly across
// the triangle.
const std::string kSkyVertex = std::string(kHeader) + R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farPoint = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Interpolated directions vary in length, so they are normalised per fragment before SkyColor
// reads their height.
const std::string kSkyFragment = std::string(kHeader) + kSkyAndFog + R"(
in vec3 vDirection;
out vec4 fragColor;
void main() {
    fragColor = vec4(SkyColor(normalize(vDirection)), 1.0);
}
)";

// Positions arrive in world space, so there is no model matrix; vWorld is passed on for the fog
// distance.
const std::string kLineVertex = std::string(kHeader) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Fog changes only the colour and keeps alpha, so distant ribbons take on the fog colour but stay
// as opaque as before.
const std::string kLineFragment = std::string(kHeader) + kSkyAndFog + R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform float uFogged;
void main() {
    vec4 color = texture(uTexture, vUv) * vColor;
    vec3 rgb = uFogged > 0.5 ? ApplyFog(color.rgb, vWorld) : color.rgb;
    fragColor = vec4(rgb, color.a);
}
)";

// Corners run from -0.5 to 0.5, which is why adding 0.5 gives the uv. Scaling comes before the
// rotation, since the other order would skew sprites that aren't square. Corner (0.5, 0.5) at size
// (2, 4) without rotation moves 1 right and 2 up.
const std::string kSpriteVertex = std::string(kHeader) + R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionRotation;
layout(location = 2) in vec2 iSize;
layout(location = 3) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    float c = cos(iPositionRotation.w);
    float s = sin(iPositionRotation.w);
    vec2 scaled = aCorner * iSize;
    vec2 corner = vec2(scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c);
    vWorld = iPositionRotation.xyz + uCameraRight * corner.x + uCameraUp * corner.y;
    vUv = aCorner + 0.5;
    vColor = iColor;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// Works because kSpriteVertex writes the same outputs as kLineVertex. Any change to the line
// shader also reaches sprites, and this definition has to stay below kLineFragment.
const std::string kSpriteFragment = kLineFragment;

// Values that are equal on all four corners are passed flat, so they arrive exact; vLocal is
// interpolated because its first half is the position inside the quad.
const std::string kUiVertex = std::string(kHeader) + R"(
layout(location = 0) in vec4 aPositionUv;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aLocal;    // position from the centre, half size
layout(location = 3) in vec4 aShape;    // corner radius, radial fill, fill amount, sampling
layout(location = 4) in vec4 aClip;     // left, bottom, right, top
layout(location = 5) in vec4 aOutline;  // colour
layout(location = 6) in vec4 aExtra;    // outline width, distance range, fill start, clockwise
uniform vec2 uCanvasSize;
out vec2 vCanvas;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocal;
flat out vec4 vShape;
flat out vec4 vClip;
flat out vec4 vOutline;
flat out vec4 vExtra;
void main() {
    vCanvas = aPositionUv.xy;
    vUv = aPositionUv.zw;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vClip = aClip;
    vOutline = aOutline;
    vExtra = aExtra;
    gl_Position = vec4(aPositionUv.xy / uCanvasSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Distances are in canvas units, negative inside, and fwidth turns them into edges about one pixel
// wide. The radius is capped at half the shorter side, so a 200 x 40 box with radius 999 becomes a
// pill with radius 20. Box outlines grow inwards from the edge, glyph outlines outwards. A
// clockwise fill from 90 degrees with amount 0.5 shows the right half. Discarded fragments leave
// the stencil untouched, so the alpha test at 0.5 gives a mask its shape, with the border on the
// box's edge where alpha has faded to half.
const std::string kUiFragment = std::string(kHeader) + R"(
in vec2 vCanvas;
in vec2 vUv;
in vec4 vColor;
in vec4 vLocal;
flat in vec4 vShape;
flat in vec4 vClip;
flat in vec4 vOutline;
flat in vec4 vExtra;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform float uMaskWrite;  // 1 while writing a shape into the stencil

const float kTau = 6.2831853;

float RoundedBoxDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

// Radial fills show `amount` of the full turn from the start angle, in the fill's direction.
bool FilledAway() {
    if (vShape.y < 0.5) return false;
    float angle = atan(vLocal.y, vLocal.x);
    float turned = vExtra.w > 0.5 ? vExtra.z - angle : angle - vExtra.z;
    return fract(turned / kTau + 1.0) > vShape.z;
}

vec4 Over(vec4 top, vec4 bottom) {
    float alpha = top.a + bottom.a * (1.0 - top.a);
    vec3 rgb = (top.rgb * top.a + bottom.rgb * bottom.a * (1.0 - top.a)) / max(alpha, 0.0001);
    return vec4(rgb, alpha);
}

vec4 Sample() {
    vec4 texel = texture(uTexture, vUv);
    int sampling = int(vShape.w + 0.5);
    if (sampling == 0) return texel * vColor;
    if (sampling == 1) return vec4(vColor.rgb, vColor.a * texel.r);
    // Distance glyphs: inside by (s - 0.5) * range canvas units; the outline reaches outlineWidth beyond the edge.
    float inside = (texel.r - 0.5) * vExtra.y;
    float pixel = max(fwidth(inside), 0.0001);
    float fill = clamp(inside / pixel + 0.5, 0.0, 1.0);
    float outline = vExtra.x > 0.0 ? clamp((inside + vExtra.x) / pixel + 0.5, 0.0, 1.0) : 0.0;
    return Over(vec4(vColor.rgb, vColor.a * fill), vec4(vOutline.rgb, vOutline.a * outline));
}

void main() {
    if (vCanvas.x < vClip.x || vCanvas.y < vClip.y || vCanvas.x > vClip.z || vCanvas.y > vClip.w) discard;
    if (FilledAway()) discard;
    vec4 color = Sample();
    float radius = min(vShape.x, min(vLocal.z, vLocal.w));
    bool boxOutline = int(vShape.w + 0.5) != 2 && vExtra.x > 0.0;
    if (radius > 0.0 || boxOutline) {
        float distance = RoundedBoxDistance(vLocal.xy, vLocal.zw, radius);
        float pixel = max(fwidth(distance), 0.0001);
        if (boxOutline) {
            float inOutline = smoothstep(-vExtra.x - pixel * 0.5, -vExtra.x + pixel * 0.5, distance);
            color = mix(color, vOutline, inOutline);
        }
        color.a *= 1.0 - smoothstep(-pixel * 0.5, pixel * 0.5, distance);
    }
    if (color.a <= 0.0 || (uMaskWrite > 0.5 && color.a < 0.5)) discard;
    fragColor = color;
}
)";

}  // namespace engine::shaders

// Mesh recipes: plain parameter structs that content describes, each built on the CPU into MeshData.
// All shapes are centred on the origin unless noted; y is up; sizes are metres.
#pragma once

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

#include <memory>
#include <variant>
#include <vector>

namespace engine {

struct MeshRecipe;

/// A box with flat faces.
struct BoxRecipe {
    Vec3 size{1, 1, 1};
    Color color = Color::White();

    void Describe(Fields& fields);
};

/// A box whose edges and corners are rounded with `radius`, using `segments` steps per quarter turn.
struct RoundedBoxRecipe {
    Vec3 size{1, 1, 1};
    float radius = 0.1f;
    int segments = 3;
    Color color = Color::White();

    void Describe(Fields& fields);
};

/// A UV sphere.
struct SphereRecipe {
    float radius = 0.5f;
    int segments = 16;  ///< Around the vertical axis.
    int rings = 12;     ///< From pole to pole.
    Color color = Color::White();

    void Describe(Fields& fields);
};

/// A cylinder with half-sphere ends along y; `height` is the total height, ends included.
struct CapsuleRecipe {
    float radius = 0.5f;
    float height = 2;
    int segments = 16;
    int capRings = 4;  ///< Per half sphere.
    Color color = Color::White();

    void Describe(Fields& fields);
};

/// A capped cylinder along y.
struct CylinderRecipe {
    float radius = 0.5f;
    float height = 1;
    int segments = 16;
    Color color = Color::White();

    void Describe(Fields& fields);
};

/// A cone (or frustum when `topRadius` > 0) along y, base at -height/2.
struct ConeRecipe {
    float radius = 0.5f;
    float topRadius = 0;
    float height = 1;
    int segments = 16;
    Color color = Color::White();

    void Describe(Fields& fields);
};

/// A ring around the y axis.
struct TorusRecipe {
    float majorRadius = 0.5f;
    float minorRadius = 0.15f;
    int segments = 24;      ///< Around the ring.
    int tubeSegments = 12;  ///< Around the tube.
    Color color = Color::White();

    void Describe(Fields& fields);
};

/// A flat grid in the xz plane facing up.
struct PlaneRecipe {
    Vec2 size{10, 10};
    int subdivisionsX = 1;
    int subdivisionsZ = 1;
    Color color = Color::White();

    void Describe(Fields& fields);
};

/// A profile polyline (x = radius, y = height), ordered bottom to top with the outside on its right, revolved
/// about the y axis. Corners sharper than `creaseDegrees` get hard edges.
struct LatheRecipe {
    std::vector<Vec2> profile;
    int segments = 16;
    float creaseDegrees = 40;
    Color color = Color::White();

    void Describe(Fields& fields);
};

/// A closed 2D outline in the xy plane (either winding) extruded along z over `depth`, with rounded bevels of
/// `bevel` metres in `bevelSegments` steps on both faces.
struct ExtrusionRecipe {
    std::vector<Vec2> outline;
    float depth = 0.2f;
    float bevel = 0;
    int bevelSegments = 2;
    float creaseDegrees = 40;
    Color color = Color::White();

    void Describe(Fields& fields);
};

/// Copies of a sub-mesh placed every `spacing` metres along a polyline, facing along it, with seeded jitter.
struct ScatterRecipe {
    std::shared_ptr<const MeshRecipe> item;
    std::vector<Vec3> path;
    float spacing = 1;
    bool alignToPath = true;
    Vec3 offset{0, 0, 0};  ///< In the frame of each copy (x to the side of the path).
    float yawJitterDegrees = 0;
    Vec2 scaleRange{1, 1};
    uint32_t seed = 1;

    void Describe(Fields& fields);
};

/// One placed part of a compound mesh.
struct MeshPart {
    std::shared_ptr<const MeshRecipe> recipe;
    Vec3 position{0, 0, 0};
    Vec3 rotationDegrees{0, 0, 0};  ///< Euler angles, applied about z, then x, then y.
    Vec3 scale{1, 1, 1};
    Color tint = Color::White();  ///< Multiplies the part's own colours, so one recipe serves parts of many colours.

    void Describe(Fields& fields);
};

/// Several recipes merged into one mesh (one draw call), each keeping its own colour.
struct CompoundRecipe {
    std::vector<MeshPart> parts;

    void Describe(Fields& fields);
};

/// The kinds of recipe, in the order of MeshRecipe's alternatives.
enum class MeshKind {
    Box,
    RoundedBox,
    Sphere,
    Capsule,
    Cylinder,
    Cone,
    Torus,
    Plane,
    Lathe,
    Extrusion,
    Scatter,
    Compound
};

/// Any recipe. Content writes it as {"kind": "RoundedBox", ...the fields of that kind}.
struct MeshRecipe {
    std::variant<BoxRecipe, RoundedBoxRecipe, SphereRecipe, CapsuleRecipe, CylinderRecipe, ConeRecipe, TorusRecipe,
                 PlaneRecipe, LatheRecipe, ExtrusionRecipe, ScatterRecipe, CompoundRecipe>
        shape;

    MeshKind Kind() const { return static_cast<MeshKind>(shape.index()); }
    /// Declares "kind", then the fields of that kind at the same level.
    void Describe(Fields& fields);
};

/// A shared sub-recipe (scatter items, compound parts) reads and writes as a nested recipe object.
template <>
struct FieldTypeOf<std::shared_ptr<const MeshRecipe>> {
    static const FieldType& Get();
};

/// Builds the vertex data of a recipe. Throws std::invalid_argument for unusable parameters (naming the problem).
MeshData BuildMesh(const MeshRecipe& recipe);
MeshData BuildBox(const BoxRecipe& recipe);
MeshData BuildRoundedBox(const RoundedBoxRecipe& recipe);
MeshData BuildSphere(const SphereRecipe& recipe);
MeshData BuildCapsule(const CapsuleRecipe& recipe);
MeshData BuildCylinder(const CylinderRecipe& recipe);
MeshData BuildCone(const ConeRecipe& recipe);
MeshData BuildTorus(const TorusRecipe& recipe);
MeshData BuildPlane(const PlaneRecipe& recipe);
MeshData BuildLathe(const LatheRecipe& recipe);
MeshData BuildExtrusion(const ExtrusionRecipe& recipe);
MeshData BuildScatter(const ScatterRecipe& recipe);
MeshData BuildCompound(const CompoundRecipe& recipe);

}  // namespace engine

SCRAPSTORM_ENUM_NAMES(engine::MeshKind, {0, "Box"}, {1, "RoundedBox"}, {2, "Sphere"}, {3, "Capsule"}, {4, "Cylinder"},
                      {5, "Cone"}, {6, "Torus"}, {7, "Plane"}, {8, "Lathe"}, {9, "Extrusion"}, {10, "Scatter"},
                      {11, "Compound"});

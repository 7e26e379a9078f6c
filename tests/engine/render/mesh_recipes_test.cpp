// Mesh recipes: triangle counts, closed surfaces facing outward, bounds, and blend shapes.
#include "engine/render/mesh_recipes.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace engine {
namespace {

// One recipe with the triangle count and bounds its mesh must have. The closed flag decides
// whether the checks for holes and for volume apply.
struct RecipeCase {
    const char* name;
    MeshRecipe recipe;
    size_t triangles;
    bool closed;
    Vec3 min;
    Vec3 max;
};

// Scatter and compound recipes hold their parts through shared pointers, so a part is wrapped here
// before it is nested.
std::shared_ptr<const MeshRecipe> Share(MeshRecipe recipe) {
    return std::make_shared<MeshRecipe>(std::move(recipe));
}

// Ring segment counts are multiples of four, which puts vertices on both the x and z axes. With
// six segments one axis would reach only 0.866 of the radius and the bounds would not match. The
// scatter path is 4 + 6 = 10 long, so a spacing of 2.5 gives copies at 0, 2.5, 5, 7.5 and 10: five
// boxes.
std::vector<RecipeCase> Cases() {
    const std::vector<Vec2> square = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    // An L, wound clockwise, so the extrusion must both reorder it and clip a concave corner.
    const std::vector<Vec2> ell = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    // Counts are written as the products they come from. A sphere of 12 rings has 1 triangle per
    // segment at each pole and 2 in the ten rings between, so 22. The capsule has 7 per cap and 2
    // along its side, so 16. The lathe's four spans give 1 + 2 + 2 + 1 = 6, as the outer two touch
    // the axis. The bevelled square has 4 sides of 5 bands, 2 triangles each, and 2 for each cap.
    return {
        {"box", {BoxRecipe{{1, 2, 3}}}, 12, true, {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}},
        {"rounded box", {RoundedBoxRecipe{{1, 1, 1}, 0.2f, 3}}, 6 * 7 * 7 * 2, true, Vec3(-0.5f), Vec3(0.5f)},
        {"sphere", {SphereRecipe{0.5f, 16, 12}}, 16 * 22, true, Vec3(-0.5f), Vec3(0.5f)},
        {"capsule", {CapsuleRecipe{0.5f, 2, 16, 4}}, 16 * 16, true, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"cylinder", {CylinderRecipe{0.5f, 1, 16}}, 16 * 4, true, Vec3(-0.5f), Vec3(0.5f)},
        {"cone", {ConeRecipe{0.5f, 0, 1, 16}}, 16 * 2, true, Vec3(-0.5f), Vec3(0.5f)},
        {"torus",
         {TorusRecipe{0.5f, 0.15f, 24, 12}},
         24 * 12 * 2,
         true,
         {-0.65f, -0.15f, -0.65f},
         {0.65f, 0.15f, 0.65f}},
        {"plane", {PlaneRecipe{{10, 4}, 4, 2}}, 16, false, {-5, 0, -2}, {5, 0, 2}},
        {"lathe",
         {LatheRecipe{{{0, 0}, {0.5f, 0}, {0.6f, 0.5f}, {0.3f, 1}, {0, 1}}, 8}},
         8 * 6,
         true,
         {-0.6f, 0, -0.6f},
         {0.6f, 1, 0.6f}},
        {"extrusion", {ExtrusionRecipe{square, 0.5f}}, 12, true, {-0.5f, -0.5f, -0.25f}, {0.5f, 0.5f, 0.25f}},
        {"bevelled extrusion",
         {ExtrusionRecipe{square, 0.5f, 0.1f, 2}},
         4 * 5 * 2 + 4,
         true,
         {-0.5f, -0.5f, -0.25f},
         {0.5f, 0.5f, 0.25f}},
        {"concave extrusion", {ExtrusionRecipe{ell, 1}}, 6 * 2 + 2 * 4, true, {0, 0, -0.5f}, {2, 2, 0.5f}},
        {"scatter",
         {ScatterRecipe{Share({BoxRecipe{}}), {{0, 0, 0}, {4, 0, 0}, {4, 0, 6}}, 2.5f}},
         5 * 12,
         true,
         {-0.5f, -0.5f, -0.5f},
         {4.5f, 0.5f, 6.5f}},
        {"compound",
         {CompoundRecipe{
             {{Share({BoxRecipe{}}), {0, 0, 0}}, {Share({SphereRecipe{}}), {0, 2, 0}, {0, 0, 0}, Vec3(2)}}}},
         12 + 16 * 22,
         true,
         {-1, -0.5f, -1},
         {1, 3, 1}},
    };
}

/// Enclosed volume by the divergence theorem: positive only when faces point outward.
float SignedVolume(const MeshData& mesh) {
    float volume = 0;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vec3& a = mesh.vertices[mesh.indices[t]].position;
        const Vec3& b = mesh.vertices[mesh.indices[t + 1]].position;
        const Vec3& c = mesh.vertices[mesh.indices[t + 2]].position;
        // Each triangle forms a tetrahedron with the origin, whose volume is negative when the
        // face looks towards the origin. On a closed mesh the parts outside the surface cancel, so
        // the origin may lie anywhere.
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

/// Directed edges by rounded position that have no partner running the other way (holes, flipped faces).
int UnpairedEdges(const MeshData& mesh) {
    using Key = std::tuple<long, long, long>;
    // Corners that share a place but not a normal are separate vertices, so edges are matched by
    // position and not by index. Rounding to 1e-4 absorbs float noise: 0.50001 and 0.5 both become
    // 5000.
    auto key = [](const Vec3& p) {
        return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        for (size_t e = 0; e < 3; ++e) {
            const Key from = key(mesh.vertices[mesh.indices[t + e]].position);
            const Key to = key(mesh.vertices[mesh.indices[t + (e + 1) % 3]].position);
            // An edge whose ends round to the same place has no direction and could never find a
            // partner.
            if (from != to)
                ++edges[{from, to}];
        }
    }
    int unpaired = 0;
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        // The counts must match too, since several triangles may share an edge. Take one triangle
        // out of a box and the three edges of its neighbours are left unpaired; flip it instead
        // and three edges run twice one way with no partner.
        if (reverse == edges.end() || reverse->second != count)
            ++unpaired;
    }
    return unpaired;
}

TEST(MeshRecipes, CountsBoundsAndOutwardFaces) {
    for (const RecipeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const MeshData mesh = BuildMesh(c.recipe);
        EXPECT_EQ(mesh.TriangleCount(), c.triangles);
        const Bounds bounds = mesh.ComputeBounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(bounds.min[axis], c.min[axis], 1e-4f);
            EXPECT_NEAR(bounds.max[axis], c.max[axis], 1e-4f);
        }
        int disagreeing = 0;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const Vertex& a = mesh.vertices[mesh.indices[t]];
            const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
            const Vertex& d = mesh.vertices[mesh.indices[t + 2]];
            const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            // The sum of the corner normals stands for the smooth surface. A triangle without area
            // has a zero cross product and so counts as disagreeing too.
            if (glm::dot(face, a.normal + b.normal + d.normal) <= 0)
                ++disagreeing;
        }
        EXPECT_EQ(disagreeing, 0) << "faces wound against their normals";
        for (const Vertex& v : mesh.vertices)
            ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
        // An open surface has a rim of unpaired edges and encloses nothing: the 4 by 2 plane alone
        // has 12 rim edges.
        if (c.closed) {
            EXPECT_EQ(UnpairedEdges(mesh), 0) << "surface has holes or flipped faces";
            EXPECT_GT(SignedVolume(mesh), 0) << "faces point inward";
        }
    }
}

TEST(MeshRecipes, VolumesMatchTheShapes) {
    EXPECT_NEAR(SignedVolume(BuildBox({{1, 2, 3}})), 6.0f, 1e-4f);
    const float pi = glm::pi<float>();
    EXPECT_NEAR(SignedVolume(BuildSphere({1, 48, 32})), 4.0f / 3.0f * pi, 0.03f);
    // Flat facets lie inside the true curve, so the mesh falls a little short: a prism of 64 sides
    // holds about 6.273 against 6.283, within the tolerance.
    EXPECT_NEAR(SignedVolume(BuildCylinder({1, 2, 64})), 2 * pi, 0.02f);
    // A rounded box loses the corners' and edges' share of its volume to the rounding.
    const float r = 0.25f;
    // The eight corner cubes of side r shrink to one sphere in all, and the twelve edges of length
    // 1 - 2r each lose (1 - pi / 4) * r * r. For r = 0.25 that is 1 - 0.060 - 0.080 = 0.860.
    const float rounded = 1 - (8 - 4.0f / 3.0f * pi) * r * r * r - 3 * (4 - pi) * r * r * (1 - 2 * r);
    EXPECT_NEAR(SignedVolume(BuildRoundedBox({Vec3(1), r, 8})), rounded, 0.005f);
}

TEST(MeshRecipes, RejectsUnusableParameters) {
    EXPECT_THROW(BuildSphere({0.5f, 2, 12}), std::invalid_argument);
    EXPECT_THROW(BuildLathe({{{0, 0}}}), std::invalid_argument);
    // The first and third edges cross at (0.5, 0.5), so the outline has no single inside to fill.
    const std::vector<Vec2> bowtie = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    EXPECT_THROW(BuildExtrusion({bowtie, 1}), std::invalid_argument);
    EXPECT_THROW(BuildScatter({}), std::invalid_argument);
}

TEST(MeshBlendShapes, WeightsMoveVerticesAndBounds) {
    MeshData data = BuildBox({});
    BlendShape raise{"raise", std::vector<Vec3>(data.vertices.size(), Vec3(0, 2, 0)), {}};
    data.blendShapes.push_back(raise);
    Mesh mesh(data);
    ASSERT_EQ(mesh.FindBlendShape("raise"), 0);
    const std::array<float, 1> half = {0.5f};
    // Half of a rise of 2 lifts the box by 1, from -0.5..0.5 to 0.5..1.5, and the bounds must
    // follow the moved vertices.
    mesh.SetBlendWeights(half);
    EXPECT_NEAR(mesh.LocalBounds().min.y, 0.5f, 1e-5f);
    EXPECT_NEAR(mesh.LocalBounds().max.y, 1.5f, 1e-5f);
    const std::array<float, 1> none = {0};
    // Weights are absolute and not added to the last ones, so 0 brings the vertices back to where
    // they began.
    mesh.SetBlendWeights(none);
    EXPECT_NEAR(mesh.Data().vertices[0].position.y, data.vertices[0].position.y, 1e-6f);
    // A shape needs one position delta per vertex; one too few has to be refused when the mesh is
    // made.
    data.blendShapes[0].positionDeltas.pop_back();
    EXPECT_THROW(Mesh{data}, std::invalid_argument);
}

}  // namespace
}  // namespace engine

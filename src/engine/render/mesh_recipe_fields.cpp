// The content fields of mesh recipes: each recipe's parameters by name, and the recipe kind that picks them.
#include "engine/render/mesh_recipes.h"

namespace engine {

// The same calls serve readers and writers; `fields` decides which way the values go.
void BoxRecipe::Describe(Fields& fields) {
    fields.Optional("size", size);
    fields.Optional("color", color);
}

void RoundedBoxRecipe::Describe(Fields& fields) {
    fields.Optional("size", size);
    fields.Optional("radius", radius);
    fields.Optional("segments", segments);
    fields.Optional("color", color);
}

void SphereRecipe::Describe(Fields& fields) {
    fields.Optional("radius", radius);
    fields.Optional("segments", segments);
    fields.Optional("rings", rings);
    fields.Optional("color", color);
}

void CapsuleRecipe::Describe(Fields& fields) {
    fields.Optional("radius", radius);
    fields.Optional("height", height);
    fields.Optional("segments", segments);
    fields.Optional("capRings", capRings);
    fields.Optional("color", color);
}

void CylinderRecipe::Describe(Fields& fields) {
    fields.Optional("radius", radius);
    fields.Optional("height", height);
    fields.Optional("segments", segments);
    fields.Optional("color", color);
}

void ConeRecipe::Describe(Fields& fields) {
    fields.Optional("radius", radius);
    fields.Optional("topRadius", topRadius);
    fields.Optional("height", height);
    fields.Optional("segments", segments);
    fields.Optional("color", color);
}

void TorusRecipe::Describe(Fields& fields) {
    fields.Optional("majorRadius", majorRadius);
    fields.Optional("minorRadius", minorRadius);
    fields.Optional("segments", segments);
    fields.Optional("tubeSegments", tubeSegments);
    fields.Optional("color", color);
}

void PlaneRecipe::Describe(Fields& fields) {
    fields.Optional("size", size);
    fields.Optional("subdivisionsX", subdivisionsX);
    fields.Optional("subdivisionsZ", subdivisionsZ);
    fields.Optional("color", color);
}

void LatheRecipe::Describe(Fields& fields) {
    fields.Required("profile", profile);
    fields.Optional("segments", segments);
    fields.Optional("creaseDegrees", creaseDegrees);
    fields.Optional("color", color);
    // BuildLathe takes one surface normal per pair of neighbouring points, so a single point would
    // describe no surface. It repeats this test itself for recipes that were filled in by code.
    fields.Check(profile.size() >= 2, "a lathe profile needs at least two points");
}

void ExtrusionRecipe::Describe(Fields& fields) {
    fields.Required("outline", outline);
    fields.Optional("depth", depth);
    fields.Optional("bevel", bevel);
    fields.Optional("bevelSegments", bevelSegments);
    fields.Optional("creaseDegrees", creaseDegrees);
    fields.Optional("color", color);
    // Fewer than three points enclose no area. BuildExtrusion makes the same test before it
    // measures the outline.
    fields.Check(outline.size() >= 3, "an extrusion outline needs at least three points");
}

void ScatterRecipe::Describe(Fields& fields) {
    fields.Required("item", item);
    fields.Required("path", path);
    fields.Optional("spacing", spacing);
    fields.Optional("alignToPath", alignToPath);
    fields.Optional("offset", offset);
    fields.Optional("yawJitterDegrees", yawJitterDegrees);
    fields.Optional("scaleRange", scaleRange);
    // The seed passes through `fields` as a signed number with the same 32 bits, so 4294967295
    // shows up as -1, and -1 turns back into 4294967295.
    int32_t seedValue = static_cast<int32_t>(seed);
    fields.Optional("seed", seedValue);
    // Only a writer stores the value back, because a reader may be visiting a recipe that other
    // owners share.
    if (fields.IsWriting())
        seed = static_cast<uint32_t>(seedValue);
    // BuildScatter steps along the path by this distance, so with zero it would never reach the
    // end of a segment.
    fields.Check(spacing > 0, "scatter spacing must be positive");
}

void MeshPart::Describe(Fields& fields) {
    fields.Required("recipe", recipe);
    fields.Optional("position", position);
    fields.Optional("rotation", rotationDegrees);
    fields.Optional("scale", scale);
    fields.Optional("tint", tint);
}

void CompoundRecipe::Describe(Fields& fields) {
    fields.Required("parts", parts);
}

namespace {

// Turns a kind known only at run time into the compile-time index that `emplace` needs. The fold
// tests each index in turn: with kind 2 only I = 2 matches, and the shape becomes a default-built
// alternative 2. A kind past the last index matches nothing and leaves the shape as it was.
template <size_t... I>
void EmplaceKind(MeshRecipe& recipe, size_t kind, std::index_sequence<I...>) {
    ((kind == I ? (void)recipe.shape.template emplace<I>() : (void)0), ...);
}

}  // namespace

// Describes the kind first, because it decides whose fields follow. The numeric values of MeshKind
// must keep the order of the alternatives in `shape`, since both serve as the same index.
void MeshRecipe::Describe(Fields& fields) {
    MeshKind kind = Kind();
    fields.Required("kind", kind);
    // An unchanged kind keeps the alternative with its present values; emplacing it again would
    // reset them to defaults.
    if (fields.IsWriting() && static_cast<size_t>(kind) != shape.index()) {
        EmplaceKind(*this, static_cast<size_t>(kind), std::make_index_sequence<std::variant_size_v<decltype(shape)>>{});
    }
    std::visit([&fields](auto& alternative) { alternative.Describe(fields); }, shape);
}

const FieldType& FieldTypeOf<std::shared_ptr<const MeshRecipe>>::Get() {
    using Pointer = std::shared_ptr<const MeshRecipe>;
    static const FieldType kType = [] {
        FieldType type = detail::Plain<Pointer>(FieldKind::Struct);
        // Shared recipes are never changed in place: a writer describes a fresh copy and swaps it in; a reader
        // sees the shared one (readers keep pointers into what they visit, so no temporary will do).
        type.describe = [](void* value, Fields& fields) {
            Pointer& pointer = *static_cast<Pointer*>(value);
            if (fields.IsWriting()) {
                // A null pointer starts from a default recipe. The copy is stored only after
                // Describe returns, so if that throws, the pointer still holds the old recipe.
                auto recipe = std::make_shared<MeshRecipe>(pointer ? *pointer : MeshRecipe{});
                recipe->Describe(fields);
                pointer = std::move(recipe);
                return;
            }
            if (!pointer)
                pointer = std::make_shared<const MeshRecipe>();
            // Describe is not const because writers use it too. The cast depends on the Describe
            // methods storing into the recipe only when `fields` is writing.
            const_cast<MeshRecipe&>(*pointer).Describe(fields);
        };
        return type;
    }();
    return kType;
}

}  // namespace engine

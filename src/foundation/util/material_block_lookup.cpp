/*
 * Gathers property values per renderer and pushes them out in batches. A setter finds or makes the
 * renderer's entry, stores the value in its block and queues the renderer's handle once; Flush
 * later turns each queued block into engine overrides. A routine started by Init calls Flush every
 * frame, and Reset stops it and drops the entries. All of this shares one process-wide state,
 * which has no locking, so calls must not overlap across threads.
 */
#include "foundation/util/material_block_lookup.h"

#include <string>

#include "engine/core/process.h"
#include "engine/core/routine.h"
#include "engine/scene/scene_object.h"

namespace foundation {
namespace {

// The queued flag mirrors whether the handle is in insertQueue, which spares a search of the queue
// on every set.
struct Entry {
    engine::Ref<engine::MeshRenderer> renderer;
    MaterialPropertyBlock block;
    bool queued = false;
};

struct LookupState {
    std::unordered_map<engine::ObjectHandle, Entry> lookup;
    std::vector<engine::ObjectHandle> insertQueue;
    // Reset leaves these ids alone because the ShaderProperty getters keep theirs in function
    // statics; clearing the map would hand the same numbers to other names.
    std::unordered_map<std::string, int> propertyIds;
    engine::RoutineId flushRoutine;
};

// Created on first use and never deleted, so it remains usable while other statics are destroyed
// at exit.
LookupState& State() {
    static auto* state = new LookupState();
    return *state;
}

// The renderer's entry, made when missing, and queued for the next flush.
MaterialPropertyBlock& QueuedBlock(engine::MeshRenderer& renderer) {
    LookupState& state = State();
    Entry& entry = state.lookup[renderer.Handle()];
    if (!entry.renderer)
        entry.renderer = &renderer;
    // Ten sets on one renderer in a frame push its handle once, so Flush converts its block once.
    if (!entry.queued) {
        entry.queued = true;
        state.insertQueue.push_back(renderer.Handle());
    }
    return entry.block;
}

// Null pointers in the list are skipped, so callers may pass lists with gaps.
template <class Set>
void ForEach(const MaterialBlockLookup::Renderers& renderers, Set set) {
    for (engine::MeshRenderer* renderer : renderers) {
        if (renderer)
            set(*renderer);
    }
}

engine::Routine FlushRoutine() {
    for (;;) {
        // Waiting comes first, so starting the routine does not flush at once.
        co_await engine::NextFrame();
        MaterialBlockLookup::Flush();
    }
}

// The pointer leads into the map itself and is valid only until that element is erased or the map
// is cleared.
template <class Map>
auto* Found(const Map& map, int id) {
    auto found = map.find(id);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

int ShaderProperty::PropertyToID(std::string_view name) {
    auto& ids = State().propertyIds;
    // The candidate id is the size before insertion plus one: the first name gets 1, the second 2,
    // and 0 is never given out. For a known name try_emplace ignores the candidate and returns the
    // stored id.
    auto [slot, inserted] = ids.try_emplace(std::string(name), static_cast<int>(ids.size()) + 1);
    return slot->second;
}

// Like the getters below, this looks the name up once and keeps the id in a static.
int ShaderProperty::Color() {
    static const int id = PropertyToID("color");
    return id;
}
int ShaderProperty::TextureScaleOffset() {
    static const int id = PropertyToID("textureScaleOffset");
    return id;
}
int ShaderProperty::Dissolve() {
    static const int id = PropertyToID("dissolve");
    return id;
}
int ShaderProperty::Alpha() {
    static const int id = PropertyToID("alpha");
    return id;
}
int ShaderProperty::GlowColor() {
    static const int id = PropertyToID("glowColor");
    return id;
}
int ShaderProperty::GlowStrength() {
    static const int id = PropertyToID("glowStrength");
    return id;
}

const float* MaterialPropertyBlock::GetFloat(int id) const {
    return Found(_floats, id);
}
const engine::Color* MaterialPropertyBlock::GetColor(int id) const {
    return Found(_colors, id);
}
const engine::Vec4* MaterialPropertyBlock::GetVector(int id) const {
    return Found(_vectors, id);
}
// Returns a shared owner, so the texture outlives a later Clear of the block.
std::shared_ptr<const engine::Texture> MaterialPropertyBlock::GetTexture(int id) const {
    auto* texture = Found(_textures, id);
    return texture ? *texture : nullptr;
}

void MaterialPropertyBlock::Clear() {
    _floats.clear();
    _colors.clear();
    _vectors.clear();
    _textures.clear();
}

// Begins with default overrides and copies only what was set. Values are looked up by kind as well
// as id, so a float stored under the Color id has no effect here.
engine::PropertyOverrides MaterialPropertyBlock::ToOverrides() const {
    engine::PropertyOverrides overrides;
    if (const engine::Color* color = GetColor(ShaderProperty::Color()))
        overrides.color = *color;
    if (const engine::Vec4* scaleOffset = GetVector(ShaderProperty::TextureScaleOffset()))
        overrides.textureScaleOffset = *scaleOffset;
    if (const float* dissolve = GetFloat(ShaderProperty::Dissolve()))
        overrides.dissolve = *dissolve;
    if (const float* alpha = GetFloat(ShaderProperty::Alpha()))
        overrides.alpha = *alpha;
    if (const engine::Color* glow = GetColor(ShaderProperty::GlowColor()))
        overrides.glowColor = *glow;
    if (const float* strength = GetFloat(ShaderProperty::GlowStrength()))
        overrides.glowStrength = *strength;
    return overrides;
}

void MaterialBlockLookup::Init() {
    LookupState& state = State();
    // A second Init while the routine runs changes nothing; otherwise two routines would flush
    // each frame.
    if (engine::Routines::IsRunning(state.flushRoutine))
        return;
    state.flushRoutine = engine::Routines::StartProcess(FlushRoutine(), engine::RoutineList::Frame);
}

void MaterialBlockLookup::RegisterStartupHook() {
    engine::Process::AddStartupHook(engine::StartupStage::AfterFirstScene, "MaterialBlockLookup.Init", [] { Init(); });
    engine::Process::AddReset("MaterialBlockLookup", [] { Reset(); });
}

void MaterialBlockLookup::SetFloat(engine::MeshRenderer& renderer, int id, float value) {
    QueuedBlock(renderer).SetFloat(id, value);
}
void MaterialBlockLookup::SetFloat(const Renderers& renderers, int id, float value) {
    ForEach(renderers, [&](engine::MeshRenderer& renderer) { SetFloat(renderer, id, value); });
}
void MaterialBlockLookup::SetColor(engine::MeshRenderer& renderer, int id, const engine::Color& value) {
    QueuedBlock(renderer).SetColor(id, value);
}
void MaterialBlockLookup::SetColor(const Renderers& renderers, int id, const engine::Color& value) {
    ForEach(renderers, [&](engine::MeshRenderer& renderer) { SetColor(renderer, id, value); });
}
void MaterialBlockLookup::SetVector4(engine::MeshRenderer& renderer, int id, const engine::Vec4& value) {
    QueuedBlock(renderer).SetVector(id, value);
}
void MaterialBlockLookup::SetVector4(const Renderers& renderers, int id, const engine::Vec4& value) {
    ForEach(renderers, [&](engine::MeshRenderer& renderer) { SetVector4(renderer, id, value); });
}
void MaterialBlockLookup::SetTexture(engine::MeshRenderer& renderer, int id,
                                     std::shared_ptr<const engine::Texture> value) {
    QueuedBlock(renderer).SetTexture(id, std::move(value));
}

// Acts on the renderers directly and leaves the queue as it is, so a block already queued is still
// applied at the next flush.
void MaterialBlockLookup::ResetBlock(const Renderers& renderers) {
    ForEach(renderers, [](engine::MeshRenderer& renderer) { renderer.ClearOverrides(); });
}

void MaterialBlockLookup::Flush() {
    LookupState& state = State();
    if (state.insertQueue.empty())
        return;
    for (const engine::ObjectHandle& handle : state.insertQueue) {
        auto found = state.lookup.find(handle);
        if (found == state.lookup.end())
            continue;
        Entry& entry = found->second;
        // Lowered before the block is handed over, so a set after this flush can queue the
        // renderer again.
        entry.queued = false;
        // The renderer may have been destroyed since it was queued, so it is resolved through its
        // reference and both it and its object are checked. For a dead one the entry stays in the
        // map with an empty block.
        engine::MeshRenderer* renderer = entry.renderer.TryGet();
        if (renderer && !renderer->IsDestroying() && !renderer->Owner().IsDestroying())
            renderer->SetOverrides(entry.block.ToOverrides());
        else
            entry.block.Clear();
    }
    state.insertQueue.clear();
}

// Looks up without creating or queueing an entry, unlike the setters.
const MaterialPropertyBlock* MaterialBlockLookup::Find(const engine::MeshRenderer& renderer) {
    auto& lookup = State().lookup;
    auto found = lookup.find(renderer.Handle());
    return found == lookup.end() ? nullptr : &found->second.block;
}

// Counts renderers waiting for a flush, not the values set on them.
size_t MaterialBlockLookup::QueuedCount() {
    return State().insertQueue.size();
}

void MaterialBlockLookup::Reset() {
    LookupState& state = State();
    engine::Routines::Stop(state.flushRoutine);
    state.flushRoutine = {};
    // Entries and queue go together, since a queued flag without its handle in the queue would
    // keep that renderer from being queued again.
    state.lookup.clear();
    state.insertQueue.clear();
}

}  // namespace foundation

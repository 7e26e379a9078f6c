/*
 * Writes blend-shape weights and runs three components that are driven by being enabled, disabled
 * and updated. Weight writes go to a mesh that belongs to one renderer, tracked in a table shared
 * by the whole process. The blend-shape ramp writes through that same path and registers with
 * UpdateSystem from its enabling until it ends or is disabled. The text cycle counts a timer down
 * in its own update instead, and the activation switch passes its enabled state on to a list of
 * objects.
 */
#include "world/effects/small_effects.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"
#include "foundation/update/update_system.h"

namespace world {
namespace {

constexpr float kPercent = 100;

// The meshes made for single renderers, so that a second write does not copy again.
std::unordered_map<engine::ObjectHandle, std::weak_ptr<engine::Mesh>>& OwnMeshes() {
    // Weak pointers, so that the table does not keep a mesh alive after its renderer has let go of
    // it.
    static std::unordered_map<engine::ObjectHandle, std::weak_ptr<engine::Mesh>> meshes;
    return meshes;
}

}  // namespace

void BlendShapes::SetWeight(engine::MeshRenderer& renderer, int index, float percent) {
    std::shared_ptr<engine::Mesh> mesh = renderer.GetMesh();
    if (!mesh || index < 0 || index >= static_cast<int>(mesh->Data().blendShapes.size()))
        return;
    std::weak_ptr<engine::Mesh>& own = OwnMeshes()[renderer.Handle()];
    // A renderer without an entry gives null here, and one that was handed another mesh since the
    // last write gives the old one. Both differ from the mesh in use and lead to a new copy.
    if (own.lock() != mesh) {
        mesh = std::make_shared<engine::Mesh>(mesh->Data());
        renderer.SetMesh(mesh);
        own = mesh;
    }
    std::vector<float> weights(mesh->BlendWeights().begin(), mesh->BlendWeights().end());
    // The weight list may be shorter than the shape list that the index was checked against, so it
    // is filled up with zeros first.
    weights.resize(mesh->Data().blendShapes.size(), 0.0f);
    weights[static_cast<size_t>(index)] = std::clamp(percent / kPercent, 0.0f, 1.0f);
    mesh->SetBlendWeights(weights);
}

float BlendShapes::Weight(const engine::MeshRenderer& renderer, int index) {
    std::shared_ptr<engine::Mesh> mesh = renderer.GetMesh();
    if (!mesh || index < 0 || index >= static_cast<int>(mesh->BlendWeights().size()))
        return 0;
    return mesh->BlendWeights()[static_cast<size_t>(index)] * kPercent;
}

void BlendShapeAnimation::Describe(engine::Fields& fields) {
    fields.Optional("renderer", _renderer);
    fields.Optional("blendShapeIndex", _blendShapeIndex);
    fields.Optional("startValue", _startValue);
    fields.Optional("endValue", _endValue);
    fields.Optional("duration", _duration);
}

void BlendShapeAnimation::Apply(float value) {
    if (engine::MeshRenderer* renderer = _renderer.TryGet())
        BlendShapes::SetWeight(*renderer, _blendShapeIndex, value);
}

void BlendShapeAnimation::OnEnable() {
    _startTime = engine::Time::GameTime();
    Apply(_startValue);
    foundation::UpdateSystem::StartUpdate(*this);
}

void BlendShapeAnimation::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
}

void BlendShapeAnimation::OnSystemUpdate(float) {
    // A ramp of no length is at its end at once.
    const float t = _duration > 0 ? static_cast<float>((engine::Time::GameTime() - _startTime) / _duration) : 1.0f;
    // Progress comes from the start time, not from summed steps: on a ramp from 0 to 100 over 2
    // seconds, 0.5 seconds in gives t = 0.25 and a value of 25. Clamping keeps a late last update
    // from passing the end value.
    Apply(engine::math::Lerp(_startValue, _endValue, engine::math::Clamp01(t)));
    if (t >= 1)
        foundation::UpdateSystem::StopUpdate(*this);
}

void TextAnimation::Describe(engine::Fields& fields) {
    fields.Optional("text", _text);
    fields.Optional("loopDuratrion", _loopDuratrion);
    fields.Optional("frames", _frames);
}

// Four frames in 0.5 seconds give 0.125 seconds each. An empty list gives 0 and avoids a division
// by zero.
float TextAnimation::Period() const {
    return _frames.empty() ? 0 : _loopDuratrion / static_cast<float>(_frames.size());
}

// Needs at least one frame; both callers check that first.
void TextAnimation::Show() {
    if (engine::Text* text = _text.TryGet())
        text->SetText(_frames[static_cast<size_t>(_frameIndex)]);
}

void TextAnimation::OnEnable() {
    _frameIndex = 0;
    _timer = Period();
    if (!_frames.empty())
        Show();
}

void TextAnimation::OnUpdate() {
    // Without frames, or with a cycle of no length, there is nothing to step through.
    if (_frames.empty() || Period() <= 0)
        return;
    if (_timer > 0) {
        _timer -= engine::Time::DeltaTime();
        return;
    }
    _frameIndex = (_frameIndex + 1) % static_cast<int>(_frames.size());
    Show();
    _timer = Period();
}

void ActivationBroadcaster::Describe(engine::Fields& fields) {
    fields.Optional("targets", _targets);
}

void ActivationBroadcaster::AddTarget(engine::SceneObject& target) {
    _targets.emplace_back(&target);
}

void ActivationBroadcaster::RemoveTarget(engine::SceneObject& target) {
    // Drops every entry for the object, so one that was added twice goes completely.
    std::erase_if(_targets, [&](const engine::Ref<engine::SceneObject>& t) { return t == &target; });
}

void ActivationBroadcaster::SetAll(bool active) {
    for (auto& target : _targets) {
        if (engine::SceneObject* object = target.TryGet())
            object->SetActive(active);
    }
}

void ActivationBroadcaster::OnEnable() {
    SetAll(true);
}

void ActivationBroadcaster::OnDisable() {
    SetAll(false);
}

}  // namespace world

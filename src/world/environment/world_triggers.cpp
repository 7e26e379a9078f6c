/*
 * Holds three independent world components and the scene walk that two of them share. The kill
 * volume reacts to contacts, the light keeper acts when world generation is announced, and the
 * loot pop-up runs through a pool cycle: Commission shows it, starts its tweens and joins the
 * update system, updates count its lifetime down, and Decommission takes it out again. Tweens and
 * lifetime run separately, so the lifetime must outlast the tweens for the collapse to be seen in
 * full.
 */
#include "world/environment/world_triggers.h"

#include <functional>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/render/render_components.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "foundation/data/damage.h"
#include "foundation/hub/hub.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/update/update_system.h"

namespace world {
namespace {

// Visits every object of the loaded scenes, depth first.
void VisitLoaded(const std::function<void(engine::SceneObject&)>& visit) {
    // Held in a std::function captured by reference because a lambda cannot call itself by name
    // otherwise. Nothing is filtered here; callers that want active objects test for that.
    std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& object) {
        visit(object);
        for (engine::SceneObject* child : object.Children())
            walk(*child);
    };
    for (engine::Scene* scene : engine::Scenes::Loaded()) {
        for (engine::SceneObject* root : scene->Roots())
            walk(*root);
    }
}

// On equal depth the camera visited first stays, since the comparison is strict: depths 0, 5 and 5
// give the second camera.
engine::SceneObject* FindMainCamera() {
    engine::SceneCamera* best = nullptr;
    VisitLoaded([&](engine::SceneObject& object) {
        if (!object.IsActiveInHierarchy())
            return;
        auto* camera = object.GetComponent<engine::SceneCamera>();
        if (camera && camera->IsEnabled() && (!best || camera->depth > best->depth))
            best = camera;
    });
    return best ? &best->Owner() : nullptr;
}

}  // namespace

void DeathTrigger::OnTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.collider)
        return;
    engine::SceneObject& other = contact.collider->Owner();
    auto* damagable = other.GetComponent<foundation::IDamagable>();
    if (!damagable)
        return;
    damagable->Kill();
    // Health is read after the kill, so a target that survived it stays active; one that offers no
    // health counts as dead.
    foundation::IHealth* health = damagable->HealthTarget().TryGet();
    if (!health || !health->IsAlive())
        other.SetActive(false);
}

void SingleLight::Describe(engine::Fields& fields) {
    fields.Optional("light", _light);
}

void SingleLight::OnCreate() {
    foundation::Hub::WorldGenerationCompleted.Subscribe(this, [this] { KeepOnlyOwnLight(); });
}

// Lights are collected first and switched off after the walk. Switching off during it would make
// lights below a deactivated object fail the active check, and they would come back on with their
// parent. With no own light set, every enabled light found is switched off.
void SingleLight::KeepOnlyOwnLight() {
    std::vector<engine::SceneObject*> others;
    VisitLoaded([&](engine::SceneObject& object) {
        if (!object.IsActiveInHierarchy())
            return;
        auto* light = object.GetComponent<engine::DirectionalLight>();
        if (light && light->IsEnabled() && light != _light.TryGet())
            others.push_back(&object);
    });
    for (engine::SceneObject* object : others)
        object->SetActive(false);
}

void LootObject::Describe(engine::Fields& fields) {
    fields.Optional("lifetime", _lifetime);
    fields.Optional("startPos", _startPos);
    fields.Optional("upPos", _upPos);
    fields.Optional("upScale", _upScale);
    fields.Optional("upDuration", _upDuration);
    fields.Optional("rotate", _rotate);
    fields.Optional("rotateDuration", _rotateDuration);
    fields.Optional("waitDuration", _waitDuration);
    fields.Optional("collapseDuration", _collapseDuration);
    // Required because PlayAnimation dereferences the model without a check.
    fields.Required("model", _model);
    fields.Optional("sound", _sound);
}

void LootObject::OnCreate() {
    // Looked up once, as the search walks all loaded scenes. If the camera is gone later,
    // Commission skips the turn and keeps the old heading.
    _mainCameraTrm = engine::Ref<engine::SceneObject>(FindMainCamera());
}

void LootObject::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
}

void LootObject::Commission() {
    if (!BeginCommission())
        return;
    Owner().SetActive(true);
    if (engine::SceneObject* camera = _mainCameraTrm.TryGet()) {
        const engine::Vec3 own = Owner().Position(), at = camera->Position();
        const engine::Vec3 forward(at.x - own.x, 0, at.z - own.z);
        // Height is dropped so that the loot stays upright. A camera straight above or below
        // leaves no direction to face, so the heading is kept.
        if (engine::math::Normalized(forward) != engine::Vec3(0))
            Owner().SetForward(forward);
    }
    _timer = _lifetime;
    PlayAnimation();
    foundation::UpdateSystem::StartUpdate(*this);
}

void LootObject::PlayAnimation() {
    engine::SceneObject& model = *_model;
    // A reused object may still have tweens from its last use; they would fight the new sequence
    // over the same transform.
    engine::Tweens::Kill(&model);
    model.SetLocalPosition(_startPos);
    model.SetLocalScale(engine::Vec3(0));
    model.SetLocalEulerAngles(engine::Vec3(0));
    engine::Sequence sequence = engine::Tweens::CreateSequence(&model);
    sequence.Append(engine::Tweens::MoveLocal(model, _upPos, _upDuration));
    sequence.Join(engine::Tweens::Scale(model, _upScale, _upDuration));
    if (_rotate) {
        // With the default times the sequence takes 0.4 + 0.36 + 0.4 = 1.16 seconds, within the
        // default lifetime of 2.
        const float half = _rotateDuration * 0.5f;
        sequence.Append(engine::Tweens::RotateLocal(model, {0, 180, 0}, half, engine::RotateMode::FastBeyond360));
        sequence.Append(engine::Tweens::RotateLocal(model, {0, 360, 0}, half, engine::RotateMode::FastBeyond360));
    }
    if (_waitDuration > 0)
        sequence.AppendInterval(_waitDuration);
    sequence.Append(engine::Tweens::Scale(model, 0.0f, _collapseDuration));
    PlaySound();
}

void LootObject::PlaySound() {
    const auto frame = static_cast<int64_t>(engine::Time::FrameCount());
    if (_lastSoundPlayFrame >= frame)
        return;
    _lastSoundPlayFrame = frame;
    if (foundation::AudioEvent* sound = _sound.TryGet())
        foundation::AudioEventExt::PoolPlay(sound, Owner().Position());
}

void LootObject::OnSystemUpdate(float deltaTime) {
    // Tested before subtracting, so the object goes back one update after the timer runs out: a
    // lifetime of 2 at steps of 0.5 ends on the fifth update.
    if (_timer <= 0) {
        Decommission();
        return;
    }
    _timer -= deltaTime;
}

void LootObject::Decommission() {
    if (!BeginDecommission())
        return;
    // Updates stop and the object is hidden before it is handed back, so the pool receives it
    // idle.
    foundation::UpdateSystem::StopUpdate(*this);
    Owner().SetActive(false);
    FinishDecommission();
}

}  // namespace world

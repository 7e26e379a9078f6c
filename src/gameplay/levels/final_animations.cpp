/*
 * Stages the scenes that follow a won level, built on a shared stage of rider model, camera, sound
 * and particles. OnCreate hides the stage; Play shows it, starts the delayed effects as a routine
 * and sets off whatever the scene adds. The dance and drone scenes add tween sequences whose
 * callbacks change animator parameters when a movement has ended, so the durations decide when a
 * dance or a ride begins. Their overrides run the base version first. The world's closing cheer
 * holds a stage of its own and starts on a hub signal.
 */
#include "gameplay/levels/final_animations.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "foundation/hub/hub.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/skins_manager.h"
#include "gameplay/player/player_controller.h"
#include "world/pets/pet_previews.h"
#include "world/pets/pet_spawner.h"

namespace gameplay {

using engine::Ref;

namespace {

/// The selected hand of one side, in its selected skin when it has one.
template <class Dress>
void DressSide(const foundation::SavedString& handId, Dress&& dress) {
    // Without a hands manager or a saved id, `dress` is not called and the model keeps the hand it
    // had.
    auto hands = foundation::HandsManager::Instance();
    if (!hands || !handId)
        return;
    Ref<foundation::HandConfig> config = hands->GetHandConfig(*handId);
    if (!config)
        return;
    auto skins = foundation::SkinsManager::Instance();
    Ref<foundation::SkinConfig> skin = skins ? skins->GetSelectedSkinConfig(*handId) : Ref<foundation::SkinConfig>();
    // dynamic_cast passes null through, so a missing manager, no selected skin and a skin that is
    // not a hand skin all reach `dress` as null, which means the plain hand.
    dress(*config, dynamic_cast<const foundation::HandSkinConfig*>(skin.TryGet()));
}

/// The pet the player brought into the level, or an empty id.
std::string SpawnedPetId() {
    Ref<world::PetSpawner> spawner = world::PetSpawner::Instance();
    return spawner && spawner->PetIsSpawned() ? spawner->SpawnedPetId() : std::string();
}

}  // namespace

// FinishScene --------------------------------------------------------------------------------------------------

void FinishScene::Describe(engine::Fields& fields, const char* soundName) {
    fields.Required("character", Character);
    fields.Required("camera", Camera);
    // The key is a parameter because the scenes store their sound under different names: "sound"
    // for the level finishes, "winSound" for the closing cheer.
    fields.Optional(soundName, Sound);
    fields.Optional("particlesDelay", ParticlesDelay);
    fields.Optional("particles", Particles);
}

void FinishScene::Hide() {
    if (PlayerModel* model = Character.TryGet())
        model->Toggle(false);
    if (engine::SceneObject* camera = Camera.TryGet())
        camera->SetActive(false);
}

void FinishScene::Show() {
    if (PlayerModel* model = Character.TryGet()) {
        // The selected hands are read from the profile at each show, so a change made since the
        // last win is picked up. They go on before the model is made visible.
        DressSide(foundation::PlayerProfile::SelectedLeftHandId(),
                  [model](const foundation::HandConfig& hand, const foundation::HandSkinConfig* skin) {
                      if (skin)
                          model->SetLeftHand(hand, *skin);
                      else
                          model->SetLeftHand(hand);
                  });
        DressSide(foundation::PlayerProfile::SelectedRightHandId(),
                  [model](const foundation::HandConfig& hand, const foundation::HandSkinConfig* skin) {
                      if (skin)
                          model->SetRightHand(hand, *skin);
                      else
                          model->SetRightHand(hand);
                  });
        model->Toggle(true);
    }
    if (engine::SceneObject* camera = Camera.TryGet())
        camera->SetActive(true);
}

// The coroutine reads this object's fields again after the wait, so the scene must live as long as
// the routine; the components hold it as a member and start it with StartRoutine.
engine::Routine FinishScene::Celebrate() {
    co_await engine::Seconds(ParticlesDelay);
    if (foundation::AudioEvent* sound = Sound.TryGet()) {
        // The position is taken after the delay; with no model left, the sound plays at the world
        // origin.
        const engine::SceneObject* at = Character ? &Character->Owner() : nullptr;
        foundation::AudioEventExt::PoolPlay(sound, at ? at->Position() : engine::Vec3(0));
    }
    for (const Ref<engine::ParticleSystem>& particles : Particles) {
        if (particles)
            particles->Play();
    }
}

// FinalAnimation -----------------------------------------------------------------------------------------------

void FinalAnimation::Describe(engine::Fields& fields) {
    _scene.Describe(fields, "sound");
}

void FinalAnimation::OnCreate() {
    _scene.Hide();
}

void FinalAnimation::Play() {
    _scene.Show();
    // Play does not wait out the delay: an override goes on with its own movement meanwhile.
    StartRoutine(_scene.Celebrate());
}

void FinalAnimation::Stop() {
    _scene.Hide();
}

// DancingFinalAnimation ----------------------------------------------------------------------------------------

void DancingFinalAnimation::Describe(engine::Fields& fields) {
    FinalAnimation::Describe(fields);
    fields.Required("player", _player);
    fields.Optional("startPos", _startPos);
    fields.Optional("startAngles", _startAngles);
    fields.Optional("dancePos", _dancePos);
    fields.Optional("danceAngles", _danceAngles);
    fields.Optional("moveDuration", _moveDuration);
    fields.Optional("rotateDuration", _rotateDuration);
    fields.Optional("animationsCount", _animationsCount);
    fields.Optional("petPreviewSpawner", _petPreviewSpawner);
    fields.Optional("petDancePos", _petDancePos);
    fields.Optional("petMoveDuration", _petMoveDuration);
    fields.Optional("petDanceAngles", _petDanceAngles);
    fields.Optional("petRotateDuration", _petRotateDuration);
    // With the default of 6, Play draws from Range(1, 7), giving 1 to 6. A count of 0 would ask
    // for Range(1, 1), which holds no number.
    fields.Check(_animationsCount >= 1, "animationsCount: the rider needs at least one dance");
}

void DancingFinalAnimation::Play() {
    FinalAnimation::Play();
    engine::Animator& animator = *_player;
    engine::SceneObject& dancer = animator.Owner();
    // An earlier play left the dancer at the dance spot, turned to the dance angles, so it is put
    // back first.
    dancer.SetLocalPosition(_startPos);
    dancer.SetLocalEulerAngles(_startAngles);
    // Random::Range excludes its maximum.
    _danceNumber = engine::Random::Range(1, _animationsCount + 1);
    animator.SetInteger("DanceNumber", _danceNumber);
    animator.SetBool("IsMoving", true);
    // The callbacks run after Play has returned, so they hold a copied Ref instead of the local
    // reference. With the defaults the rider walks for 1.5 s, turns for 0.35 s and dances from
    // about 1.85 s on.
    const Ref<engine::Animator> dancing = _player;
    engine::Tweens::CreateSequence(&dancer)
        .Append(engine::Tweens::MoveLocal(dancer, _dancePos, _moveDuration).SetEase(engine::Ease::Linear))
        .AppendCallback(&animator, [dancing] { dancing->SetBool("IsMoving", false); })
        .Append(engine::Tweens::RotateLocal(dancer, _danceAngles, _rotateDuration))
        .AppendCallback(&animator, [dancing] { dancing->SetBool("IsDancing", true); });
    PlayPet();
}

void DancingFinalAnimation::PlayPet() {
    const std::string petId = SpawnedPetId();
    if (petId.empty() || !_petPreviewSpawner)
        return;
    if (!_pet)
        _pet = Ref<world::PetPreview>(_petPreviewSpawner->Spawn(petId));
    world::PetPreview* pet = _pet.TryGet();
    if (!pet)
        return;
    engine::SceneObject& model = pet->Owner();
    // A kept preview was switched off by Stop and stands where its last run left it, so it is
    // switched on and moved back to its parent's origin before running again.
    model.SetActive(true);
    model.SetLocalPosition(engine::Vec3(0));
    model.SetRotation(engine::math::LookRotation(Owner().Forward()));
    engine::Animator* animator = pet->Animator();
    if (animator)
        animator->SetBool("IsRunning", true);
    const Ref<world::PetPreview> kept = _pet;
    // This sequence runs beside the rider's. By default both last about 1.85 s, but the pet keeps
    // its running animation through the turn, while the rider drops the walk before turning.
    engine::Tweens::CreateSequence(&model)
        .Append(engine::Tweens::MoveLocal(model, _petDancePos, _petMoveDuration).SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::RotateLocal(model, _petDanceAngles, _petRotateDuration))
        .AppendCallback(&model, [kept] {
            // The preview may be gone by the time the run ends; the step is then skipped.
            if (engine::Animator* running = kept ? kept->Animator() : nullptr) {
                running->SetBool("IsRunning", false);
                running->SetTrigger("Victory");
            }
        });
}

void DancingFinalAnimation::Stop() {
    FinalAnimation::Stop();
    if (_player) {
        _player->SetBool("IsDancing", false);
        _player->SetBool("IsMoving", false);
    }
    // Only a level won with a pet along made the preview.
    if (world::PetPreview* pet = _pet.TryGet())
        pet->Owner().SetActive(false);
}

// DroneFinalAnimation ------------------------------------------------------------------------------------------

void DroneFinalAnimation::Describe(engine::Fields& fields) {
    FinalAnimation::Describe(fields);
    fields.Required("animator", _animator);
    fields.Optional("petPreviewSpawner", _petPreviewSpawner);
    // Both jump objects are required because Play reads their positions unchecked when there is a
    // pet.
    fields.Required("petJumpPoint", _petJumpPoint);
    fields.Required("petJumpDest", _petJumpDest);
    fields.Optional("petMoveDuration", _petMoveDuration);
    fields.Optional("petJumpDuration", _petJumpDuration);
}

void DroneFinalAnimation::OnCreate() {
    FinalAnimation::OnCreate();
    _animator->SetEnabled(false);
}

void DroneFinalAnimation::Play() {
    FinalAnimation::Play();
    _animator->SetEnabled(true);
    _animator->SetTrigger("Reset");
    const std::string petId = SpawnedPetId();
    if (petId.empty() || !_petPreviewSpawner)
        return;
    _pet = Ref<world::PetPreview>(_petPreviewSpawner->Spawn(petId));
    world::PetPreview* pet = _pet.TryGet();
    if (!pet)
        return;
    engine::SceneObject& model = pet->Owner();
    if (engine::Animator* animator = pet->Animator())
        animator->SetBool("IsRunning", true);
    const Ref<world::PetPreview> rider = _pet;
    const Ref<engine::SceneObject> dest = _petJumpDest;
    // Both targets are fixed here, in world space, and do not follow the objects later. By default
    // the pet is at the jump point after 0.2 s and at the destination 0.3 s after that, still in
    // its running animation.
    engine::Tweens::CreateSequence(&model)
        .Append(engine::Tweens::Move(model, _petJumpPoint->Position(), _petMoveDuration))
        .Append(engine::Tweens::Move(model, _petJumpDest->Position(), _petJumpDuration))
        .AppendCallback(&model, [rider, dest] {
            world::PetPreview* landed = rider.TryGet();
            if (!landed)
                return;
            if (engine::Animator* animator = landed->Animator())
                animator->SetBool("IsRunning", false);
            // Riding along from here on: the drone carries the pet up with it.
            if (engine::SceneObject* seat = dest.TryGet())
                landed->Owner().SetParent(seat);
        });
}

// BaseFinalAnimation -------------------------------------------------------------------------------------------

void BaseFinalAnimation::Describe(engine::Fields& fields) {
    fields.Required("animator", _animator);
    _scene.Describe(fields, "winSound");
}

void BaseFinalAnimation::OnCreate() {
    foundation::Hub::PlayFinishAnimation.Subscribe(this, [this] { Play(); });
    _animator->SetEnabled(false);
    _scene.Hide();
}

void BaseFinalAnimation::Play() {
    // An arena whose boss fell early finishes on several frames in a row; the cheer starts once.
    if (_isPlaying)
        return;
    // Nothing in the class clears this flag, so one instance cheers once in its life.
    _isPlaying = true;
    _scene.Show();
    _animator->SetEnabled(true);
    _animator->SetTrigger("Reset");
    StartRoutine(_scene.Celebrate());
}

}  // namespace gameplay

// The scenes that celebrate a won level: the rider, dressed in the player's two hands, dances or boards a drone
// with the level's pet, and the plain cheer that closes a world.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "gameplay/levels/spline_level_logic.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace foundation {
class AudioEvent;
class HandsManager;
class SkinsManager;
}  // namespace foundation

namespace world {
class PetPreview;
class PetPreviewSpawner;
}  // namespace world

namespace gameplay {

class PlayerModel;

/// What every finish scene shares: the rider model, a camera that frames the scene, and a sound and particles a
/// moment after it starts.
class FinishScene {
public:
    engine::Ref<PlayerModel> Character;
    engine::Ref<engine::SceneObject> Camera;
    engine::Ref<foundation::AudioEvent> Sound;
    float ParticlesDelay = 0;
    std::vector<engine::Ref<engine::ParticleSystem>> Particles;

    void Describe(engine::Fields& fields, const char* soundName);
    /// Hides the model and the camera.
    void Hide();
    /// Dresses the model in the selected hands (and their skins), shows it and switches the camera on.
    void Show();
    /// Waits the delay, then plays the sound and starts the particles.
    engine::Routine Celebrate();
};

/// The finish of one path level, played when the level is won and stopped when another level of the world is chosen.
class FinalAnimation : public engine::Component, public IFinalAnimation {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;

protected:
    void OnCreate() override;

    FinishScene _scene;
};

/// The rider walks forward, turns to the camera and dances one of its dances; the level's pet runs beside it.
class DancingFinalAnimation final : public FinalAnimation {
public:
    static constexpr int32_t kDefaultAnimationsCount = 6;

    void Describe(engine::Fields& fields) override;
    void Play() override;
    void Stop() override;

    /// The dance picked by the last play (1 to the number of dances), 0 before any.
    int32_t DanceNumber() const { return _danceNumber; }
    /// The pet's display model, made on the first play with a pet and kept.
    engine::Ref<world::PetPreview> Pet() const { return _pet; }

private:
    void PlayPet();

    engine::Ref<engine::Animator> _player;
    engine::Vec3 _startPos{0};
    engine::Vec3 _startAngles{0};
    engine::Vec3 _dancePos{0, 0, 5};
    engine::Vec3 _danceAngles{0, 180, 0};
    float _moveDuration = 1.5f;
    float _rotateDuration = 0.35f;
    int32_t _animationsCount = kDefaultAnimationsCount;
    engine::Ref<world::PetPreviewSpawner> _petPreviewSpawner;
    engine::Vec3 _petDancePos{0, 0, 5};
    float _petMoveDuration = 1.5f;
    engine::Vec3 _petDanceAngles{0, 180, 0};
    float _petRotateDuration = 0.35f;

    engine::Ref<world::PetPreview> _pet;
    int32_t _danceNumber = 0;
};

/// A drone comes down beside the rider; the level's pet runs up and hops on.
class DroneFinalAnimation final : public FinalAnimation {
public:
    void Describe(engine::Fields& fields) override;
    void Play() override;

    /// The pet's display model of the last play; a new one is made every time.
    engine::Ref<world::PetPreview> Pet() const { return _pet; }

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<world::PetPreviewSpawner> _petPreviewSpawner;
    engine::Ref<engine::SceneObject> _petJumpPoint;
    engine::Ref<engine::SceneObject> _petJumpDest;
    float _petMoveDuration = 0.2f;
    float _petJumpDuration = 0.3f;

    engine::Ref<world::PetPreview> _pet;
};

/// The world's closing cheer, played when the player finishes the world's last level; it stays until the world goes.
class BaseFinalAnimation final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Play();

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Animator> _animator;
    FinishScene _scene;
    bool _isPlaying = false;
};

}  // namespace gameplay

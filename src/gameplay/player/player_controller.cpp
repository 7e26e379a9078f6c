#include "gameplay/player/player_controller.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "foundation/hub/hub.h"

namespace gameplay {

// PlayerDeathAnimation -----------------------------------------------------------------------------------------

void PlayerDeathAnimation::Describe(engine::Fields& fields) {
    fields.Required("virtualCamera", _virtualCamera);
    fields.Optional("swingDelay", _swingDelay);
    fields.Optional("swingAmount", _swingAmount);
    fields.Optional("swingDuration", _swingDuration);
}

void PlayerDeathAnimation::Play() {
    if (_isPlaying)
        return;
    _isPlaying = true;
    engine::SceneObject& camera = *_virtualCamera;
    camera.SetActive(true);
    const engine::Vec3 start = camera.LocalEulerAngles();
    const engine::Vec3 tipped(start.x + _swingAmount, start.y, start.z);
    const float half = _swingDuration / 2;
    engine::Tweens::Kill(&camera);
    engine::Sequence swing = engine::Tweens::CreateSequence(&camera);
    swing.AppendInterval(_swingDelay);
    swing.Append(engine::Tweens::RotateLocal(camera, tipped, half, engine::RotateMode::Fast));
    swing.Append(engine::Tweens::RotateLocal(camera, start, half, engine::RotateMode::Fast));
}

void PlayerDeathAnimation::Stop() {
    _isPlaying = false;
    if (engine::SceneObject* camera = _virtualCamera.TryGet())
        camera->SetActive(false);
}

// PlayerHandsAnimation -----------------------------------------------------------------------------------------

void PlayerHandsAnimation::Describe(engine::Fields& fields) {
    fields.Required("handsParent", _handsParent);
    fields.Required("finalHandsMove", _finalHandsMove);
}

void PlayerHandsAnimation::HideHands() {
    engine::Tweens::MoveLocal(*_handsParent, _finalHandsMove, kHideDuration);
}

void PlayerHandsAnimation::ShowHands() {
    engine::Tweens::Complete(_handsParent.Get());
    _handsParent->SetLocalPosition(engine::Vec3(0));
}

// PlayerController ---------------------------------------------------------------------------------------------

void PlayerController::Describe(engine::Fields& fields) {
    fields.Required("maxHealth", _maxHealth);
    fields.Required("mover", _mover);
    fields.Optional("deathDelay", _deathDelay);
    fields.Required("deathAnimation", _deathAnimation);
    fields.Check(_maxHealth > 0, "maxHealth must be positive");
}

void PlayerController::OnCreate() {
    _mover->Initialize();
    foundation::Hub::RevivePlayer.Subscribe(this, [this] { ResetPlayer(); });
    foundation::Hub::LevelLoadingCompleted.Subscribe(this, [this](const foundation::LevelMetaData&) { ResetPlayer(); });
    foundation::Hub::EnemyAttack.Subscribe(this, [this] { StartRoutine(KillAfterDelay(_deathDelay)); });
}

engine::Ref<foundation::IHealth> PlayerController::HealthTarget() const {
    return engine::Ref<foundation::IHealth>(const_cast<PlayerController*>(this));
}

void PlayerController::TakeDamage(float damage) {
    if (_currentHealth <= 0)
        return;
    _currentHealth -= damage;
    if (_currentHealth <= 0)
        Die();
}

void PlayerController::Heal(float health) {
    if (_currentHealth > 0)
        _currentHealth += health;
}

engine::Routine PlayerController::KillAfterDelay(float delay) {
    co_await engine::Seconds(delay);
    Kill();
}

void PlayerController::Die() {
    _currentHealth = 0;
    _deathAnimation->Play();
    _mover->SetSmoothRotation(true);
    foundation::Hub::PlayerDied.Publish();
}

void PlayerController::ResetPlayer() {
    _currentHealth = _maxHealth;
    StopAllRoutines();
    _deathAnimation->Stop();
    _mover->StopAllRoutines();
    _mover->SetCheckingDirection(false);
}

}  // namespace gameplay

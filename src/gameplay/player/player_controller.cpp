/*
 * Keeps the player's health and turns an enemy's attack into a death: the attack event starts a
 * delay, then all remaining health is taken, the camera swing starts and the death is published.
 * Revival and the end of level loading both lead to one reset, which cancels pending deaths,
 * refills health and halts the mover's routines. The hands animation and the body model are
 * separate components that the controller does not drive.
 */
#include "gameplay/player/player_controller.h"

#include "engine/physics/physics.h"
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
    // A second call during a swing would record a tipped angle as the rest angle. The flag stays
    // set after the swing has ended, until Stop clears it.
    if (_isPlaying)
        return;
    _isPlaying = true;
    engine::SceneObject& camera = *_virtualCamera;
    camera.SetActive(true);
    const engine::Vec3 start = camera.LocalEulerAngles();
    _restAngles = start;
    // Only the x angle changes. With the defaults a rig at 10 degrees waits 0.8 s, tips to 17 in
    // 0.275 s and returns to 10 in another 0.275 s.
    const engine::Vec3 tipped(start.x + _swingAmount, start.y, start.z);
    const float half = _swingDuration / 2;
    engine::Tweens::Kill(&camera);
    engine::Sequence swing = engine::Tweens::CreateSequence(&camera);
    swing.AppendInterval(_swingDelay);
    swing.Append(engine::Tweens::RotateLocal(camera, tipped, half, engine::RotateMode::Fast));
    swing.Append(engine::Tweens::RotateLocal(camera, start, half, engine::RotateMode::Fast));
}

void PlayerDeathAnimation::Stop() {
    engine::SceneObject* camera = _virtualCamera.TryGet();
    // A revival may cut the swing short; the rig is put back level so that the next death swings from rest.
    if (_isPlaying && camera) {
        // The tween has to go first, or it would write over the restored angles. Without a
        // preceding Play the angles are left alone, as _restAngles would not hold the rig's own.
        engine::Tweens::Kill(camera);
        camera->SetLocalEulerAngles(_restAngles);
    }
    _isPlaying = false;
    if (camera)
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
    // A hide still under way is finished first; otherwise it would go on pulling the hands away
    // after they were put back. Their rest place is the parent's local zero.
    engine::Tweens::Complete(_handsParent.Get());
    _handsParent->SetLocalPosition(engine::Vec3(0));
}

// PlayerModel --------------------------------------------------------------------------------------------------

void PlayerModel::Describe(engine::Fields& fields) {
    fields.Required("renderers", _renderers);
    fields.Optional("rightMaterialIndex", _rightMaterialIndex);
    fields.Optional("leftMaterialIndex", _leftMaterialIndex);
    fields.Optional("rightMarkerGO", _rightMarkerGO);
    fields.Optional("leftMarkerGO", _leftMarkerGO);
    fields.Optional("rightMarkerSprite", _rightMarkerSprite);
    fields.Optional("leftMarkerSprite", _leftMarkerSprite);
    const int slots = static_cast<int>(_renderers.size());
    // SetSlotMaterial indexes the list without a range test and relies on this rule. The default
    // indices 1 and 2 need at least three renderers.
    fields.Check(_rightMaterialIndex >= 0 && _rightMaterialIndex < slots, "rightMaterialIndex names no renderer");
    fields.Check(_leftMaterialIndex >= 0 && _leftMaterialIndex < slots, "leftMaterialIndex names no renderer");
}

void PlayerModel::SetRightHand(const foundation::HandConfig& config) {
    SetSlotMaterial(_rightMaterialIndex, config.DefaultMaterial());
    SetIcon(_rightMarkerGO, _rightMarkerSprite, config.PowerIcon());
}

void PlayerModel::SetRightHand(const foundation::HandConfig& config, const foundation::HandSkinConfig& skin) {
    SetSlotMaterial(_rightMaterialIndex, skin.Material());
    SetIcon(_rightMarkerGO, _rightMarkerSprite, config.PowerIcon());
}

void PlayerModel::SetLeftHand(const foundation::HandConfig& config) {
    SetSlotMaterial(_leftMaterialIndex, config.DefaultMaterial());
    SetIcon(_leftMarkerGO, _leftMarkerSprite, config.PowerIcon());
}

void PlayerModel::SetLeftHand(const foundation::HandConfig& config, const foundation::HandSkinConfig& skin) {
    SetSlotMaterial(_leftMaterialIndex, skin.Material());
    SetIcon(_leftMarkerGO, _leftMarkerSprite, config.PowerIcon());
}

void PlayerModel::Toggle(bool state) {
    Owner().SetActive(state);
    if (state)
        return;
    // Showing the model again does not bring the markers back; setting a hand that has a power
    // icon does.
    for (const engine::Ref<engine::SceneObject>& marker : {_rightMarkerGO, _leftMarkerGO}) {
        if (engine::SceneObject* object = marker.TryGet())
            object->SetActive(false);
    }
}

engine::Ref<engine::MaterialAsset> PlayerModel::SlotMaterial(int index) const {
    // Unlike the setter, this accepts an index outside the list and answers with an empty
    // reference.
    if (index < 0 || index >= static_cast<int>(_renderers.size()))
        return {};
    const engine::MeshRenderer* renderer = _renderers[static_cast<size_t>(index)].TryGet();
    return renderer ? renderer->GetMaterialAsset() : engine::Ref<engine::MaterialAsset>();
}

void PlayerModel::SetSlotMaterial(int index, const engine::Ref<engine::MaterialAsset>& material) {
    // A hand or skin without a material of its own leaves the glove as it is rather than bare.
    if (!material)
        return;
    if (engine::MeshRenderer* renderer = _renderers[static_cast<size_t>(index)].TryGet())
        renderer->SetMaterialAsset(material);
}

void PlayerModel::SetIcon(const engine::Ref<engine::SceneObject>& marker,
                          const engine::Ref<engine::SpriteRenderer>& sprite,
                          const engine::Ref<engine::TextureAsset>& icon) {
    engine::SceneObject* object = marker.TryGet();
    // Without an icon the marker is hidden and its old sprite stays assigned, unseen.
    if (!icon) {
        if (object)
            object->SetActive(false);
        return;
    }
    // The sprite is changed before the marker is shown, so the previous hand's icon does not
    // appear.
    if (engine::SpriteRenderer* renderer = sprite.TryGet())
        renderer->sprite = icon;
    if (object)
        object->SetActive(true);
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
    // The mover has to be initialised before any ride, as this hooks it to the spline controller's
    // stops.
    _mover->Initialize();
    foundation::Hub::RevivePlayer.Subscribe(this, [this] { ResetPlayer(); });
    // Health starts at 0, so the player counts as dead until a reset or RestoreHealth fills it.
    foundation::Hub::LevelLoadingCompleted.Subscribe(this, [this](const foundation::LevelMetaData&) { ResetPlayer(); });
    // Each attack starts its own countdown. If several overlap, the first to end kills and the
    // others find health at 0 and change nothing.
    foundation::Hub::EnemyAttack.Subscribe(this, [this] { StartRoutine(KillAfterDelay(_deathDelay)); });
}

void PlayerController::SetupLayer() {
    engine::Physics::Layers::SetName(kBodyLayer, kBodyLayerName);
    // Only the shots' sweeps look for the body; nothing that moves should bump into it or set it off.
    for (int layer = 0; layer < engine::Physics::Layers::kCount; ++layer)
        engine::Physics::Layers::SetCollision(kBodyLayer, layer, false);
}

engine::Ref<foundation::IHealth> PlayerController::HealthTarget() const {
    // The player is its own health target. The cast is needed because the interface method is
    // const while the reference allows changes.
    return engine::Ref<foundation::IHealth>(const_cast<PlayerController*>(this));
}

void PlayerController::TakeDamage(float damage) {
    // Hits on a dead player are ignored, so Die runs once per life. From 100, hits of 60 and 50
    // leave 40, then -10, which Die sets to 0.
    if (_currentHealth <= 0)
        return;
    _currentHealth -= damage;
    if (_currentHealth <= 0)
        Die();
}

void PlayerController::Heal(float health) {
    // Healing cannot bring back a dead player.
    if (_currentHealth > 0)
        _currentHealth += health;
}

engine::Routine PlayerController::KillAfterDelay(float delay) {
    co_await engine::Seconds(delay);
    Kill();
}

void PlayerController::Die() {
    // Health is set to exactly 0 before the event goes out, so its listeners already see the
    // player as dead.
    _currentHealth = 0;
    _deathAnimation->Play();
    _mover->SetSmoothRotation(true);
    foundation::Hub::PlayerDied.Publish();
}

void PlayerController::ResetPlayer() {
    _currentHealth = _maxHealth;
    // This drops any pending KillAfterDelay; otherwise an attack from before the revival would
    // kill the player again.
    StopAllRoutines();
    _deathAnimation->Stop();
    // Both the wait to face along the route and the wait for the pet end here, so neither can
    // announce a stop or start a ride after the reset.
    _mover->StopAllRoutines();
    // A routine stopped midway does not reach its own line that clears this flag.
    _mover->SetCheckingDirection(false);
}

}  // namespace gameplay

// The player as the rest of the game sees it: health, death by attack, the death camera swing, revival, and the
// front of its ride along the route.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/render/render_components.h"
#include "engine/scene/component.h"
#include "foundation/data/damage.h"
#include "foundation/data/hand_config.h"
#include "foundation/data/skin_config.h"
#include "foundation/util/singleton.h"
#include "gameplay/player/player_mover.h"
#include "world/enemies/enemy_links.h"

namespace gameplay {

/// The camera swing played when the player dies: a rig takes over the view and tips forward and back.
class PlayerDeathAnimation final : public engine::Component {
public:
    static constexpr float kDefaultSwingDelay = 0.8f;      // seconds
    static constexpr float kDefaultSwingAmount = 7;        // degrees
    static constexpr float kDefaultSwingDuration = 0.55f;  // seconds, there and back

    void Describe(engine::Fields& fields) override;
    void Play();
    void Stop();
    bool IsPlaying() const { return _isPlaying; }

private:
    engine::Ref<engine::SceneObject> _virtualCamera;
    float _swingDelay = kDefaultSwingDelay;
    float _swingAmount = kDefaultSwingAmount;
    float _swingDuration = kDefaultSwingDuration;
    bool _isPlaying = false;
    engine::Vec3 _restAngles{0};  // the rig's angles when the swing began
};

/// Moves the player's hands out of view and back.
class PlayerHandsAnimation final : public engine::Component {
public:
    static constexpr float kHideDuration = 1.5f;  // seconds

    void Describe(engine::Fields& fields) override;
    void HideHands();
    void ShowHands();

private:
    engine::Ref<engine::SceneObject> _handsParent;
    engine::Vec3 _finalHandsMove{0};
};

/// The player's body as the level-finish scenes show it: each glove wears its hand's material, and a marker over
/// it shows the hand's power. The body is built of parts, one renderer per material slot: the body itself, then the
/// right and the left glove unless the content says otherwise.
class PlayerModel final : public engine::Component {
public:
    static constexpr int kDefaultRightMaterialIndex = 1;
    static constexpr int kDefaultLeftMaterialIndex = 2;

    void Describe(engine::Fields& fields) override;
    /// The glove wears the hand's own material; the marker shows its power.
    void SetRightHand(const foundation::HandConfig& config);
    /// The glove wears the skin's material; the marker still shows the hand's power.
    void SetRightHand(const foundation::HandConfig& config, const foundation::HandSkinConfig& skin);
    void SetLeftHand(const foundation::HandConfig& config);
    void SetLeftHand(const foundation::HandConfig& config, const foundation::HandSkinConfig& skin);
    /// Shows or hides the model; hidden, it takes both markers down with it.
    void Toggle(bool state);

    /// The material the slot's part wears now; empty when the slot holds none.
    engine::Ref<engine::MaterialAsset> SlotMaterial(int index) const;

private:
    void SetSlotMaterial(int index, const engine::Ref<engine::MaterialAsset>& material);
    static void SetIcon(const engine::Ref<engine::SceneObject>& marker,
                        const engine::Ref<engine::SpriteRenderer>& sprite,
                        const engine::Ref<engine::TextureAsset>& icon);

    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
    int _rightMaterialIndex = kDefaultRightMaterialIndex;
    int _leftMaterialIndex = kDefaultLeftMaterialIndex;
    engine::Ref<engine::SceneObject> _rightMarkerGO;
    engine::Ref<engine::SceneObject> _leftMarkerGO;
    engine::Ref<engine::SpriteRenderer> _rightMarkerSprite;
    engine::Ref<engine::SpriteRenderer> _leftMarkerSprite;
};

/// The player: its health, its death when an enemy reaches it, and its revival; enemies, guns and levels read its
/// position and direction through it.
class PlayerController final : public foundation::Singleton<PlayerController>,
                               public foundation::IHealth,
                               public foundation::IDamagable,
                               public world::IPlayerPosition {
public:
    static constexpr float kDefaultDeathDelay = 1.1f;  // seconds from an attack to death
    /// The layer of the player's body, which the enemies' shots hit and the hands' own queries never list.
    static constexpr int kBodyLayer = 13;
    static constexpr const char* kBodyLayerName = "Player";

    void Describe(engine::Fields& fields) override;
    static void SetupLayer();

    // IHealth
    bool IsAlive() const override { return _currentHealth > 0; }
    float MaxHealth() const override { return _maxHealth; }
    float CurrentHealth() const override { return _currentHealth; }
    engine::SceneObject& Root() const override { return Owner(); }
    // IDamagable
    engine::Ref<foundation::IHealth> HealthTarget() const override;
    foundation::TargetType Type() const override { return foundation::TargetType::Creature; }
    bool IsActive() const override { return Owner().IsActiveInHierarchy(); }
    void TakeDamage(float damage) override;
    void TakeDamage(float damage, const engine::Ref<foundation::Symbol>&) override { TakeDamage(damage); }
    void Kill() override { TakeDamage(_currentHealth); }
    /// The player takes no elemental conditions.
    void ApplyCondition(const foundation::Condition&) override {}
    void Heal(float health) override;
    void RestoreHealth() { _currentHealth = _maxHealth; }
    // IPlayerPosition
    engine::Vec3 PlayerPosition() const override { return Position(); }

    // The ride
    PlayerMover& Mover() const { return *_mover; }
    engine::Subject<engine::Ref<ControlPoint>>& ControlPointReached() const { return _mover->ControlPointReached; }
    engine::Subject<engine::Ref<engine::Spline>>& SplineFinished() const { return _mover->SplineFinished; }
    bool IsMoving() const { return _mover->IsMoving(); }
    engine::Vec3 Position() const { return _mover->Position(); }
    engine::Vec3 Forward() const { return _mover->Forward(); }
    engine::Vec3 Right() const { return _mover->Right(); }
    void SetRouteSpline(engine::Ref<engine::Spline> spline, bool rotateImmediate, bool translateImmediate) {
        _mover->SetRouteSpline(std::move(spline), rotateImmediate, translateImmediate);
    }
    void PlaceOnSegment(const engine::SplineSegment& segment) { _mover->PlaceOnSegment(segment); }
    void ContinueMovement() { _mover->ContinueMovement(); }
    void ToggleSplineController(bool state) { _mover->ToggleSplineController(state); }
    void SetPosition(const engine::Vec3& position) { _mover->SetPosition(position); }
    void SetForward(const engine::Vec3& forward) { _mover->SetForward(forward); }

protected:
    void OnCreate() override;

private:
    void Die();
    void ResetPlayer();
    engine::Routine KillAfterDelay(float delay);

    float _maxHealth = 100;
    engine::Ref<PlayerMover> _mover;
    float _deathDelay = kDefaultDeathDelay;
    engine::Ref<PlayerDeathAnimation> _deathAnimation;
    float _currentHealth = 0;
};

}  // namespace gameplay

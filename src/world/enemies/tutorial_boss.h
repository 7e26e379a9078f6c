// The early boss that teaches the boss pattern: it loops shield up, shots that must be shot down, and a spell as a
// standing target until it has lost a share of its health. The boss tutorial tunes and follows its stages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/signal.h"
#include "foundation/presentation/animation_events.h"
#include "foundation/update/updatable.h"
#include "world/enemies/enemy_controller.h"
#include "world/enemies/enemy_links.h"

namespace engine {
class RagdollPuppet;
}

namespace world {

class EnemyGun;
class TutorialBossController;

/// One stage of the tutorial boss's loop. `Activated` fires before the stage changes the shield or the animation.
class TutorialBossStage {
public:
    TutorialBossStage(TutorialBossController& controller, Enemy& self) : Controller(controller), Self(self) {}
    virtual ~TutorialBossStage() = default;

    virtual void Activate() { Activated.Publish(this); }
    virtual void Update(float) {}
    virtual bool IsCompleted() const = 0;

    engine::Subject<TutorialBossStage*> Activated;
    engine::Ref<TutorialBossController> Controller;
    engine::Ref<Enemy> Self;
};

/// The shield is up for a while.
class ProtectionStage final : public TutorialBossStage {
public:
    using TutorialBossStage::TutorialBossStage;
    void Activate() override;
    void Update(float deltaTime) override { _timer -= deltaTime; }
    bool IsCompleted() const override { return _timer <= 0; }

    float Duration = 0;

private:
    float _timer = 0;
};

/// The boss fires, then waits at least a while and until every shot is gone.
class ShootingStage final : public TutorialBossStage {
public:
    using TutorialBossStage::TutorialBossStage;
    void Activate() override;
    void Update(float deltaTime) override { _timer -= deltaTime; }
    bool IsCompleted() const override;

    float MinDuration = 0;
    std::string AnimParameter;

private:
    float _timer = 0;
};

/// The shield is down and the boss stands until it has lost a share of its maximum health.
class DummyStage final : public TutorialBossStage {
public:
    using TutorialBossStage::TutorialBossStage;
    void Activate() override;
    bool IsCompleted() const override;

    float DamagePercentage = 0;

private:
    float _startHealth = 0;
};

/// The tutorial boss's behaviour: dormant until the stop plays, then its three stages in a loop while it lives.
class TutorialBossController final : public EnemyController, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void Activate() override;
    void Deactivate() override;
    void Revive() override {}
    void OnImmobilizationStatusChanged(bool) override {}
    void OnSpeedModifierChanged(float) override {}
    void OnDeath() override { Deactivate(); }
    void OnSystemUpdate(float deltaTime) override;

    /// The first stage of that type, or nullptr.
    template <class T>
    T* GetStage() const {
        for (const std::unique_ptr<TutorialBossStage>& stage : _stages) {
            if (auto* found = dynamic_cast<T*>(stage.get()))
                return found;
        }
        return nullptr;
    }
    /// Makes the first stage of that type current, and runs it at once when the boss is activated; nothing when the
    /// boss has no such stage.
    template <class T>
    void SetStage() {
        for (size_t i = 0; i < _stages.size(); ++i) {
            if (dynamic_cast<T*>(_stages[i].get())) {
                SetStageIndex(static_cast<int>(i));
                return;
            }
        }
    }

    void ProcessTimer(float deltaTime);
    bool TimerHasExpired() const { return _timer <= 0; }
    void SetTimer(float duration) { _timer = duration; }
    /// No projectile of the current shooting is in flight (true when none was fired).
    bool AllBulletsDestroyed() const;

    bool IsActivated() const { return _isActivated; }
    engine::Animator& BossAnimator() const { return *_animator; }
    TutorialBossStage* CurrentStage() const { return _stages.empty() ? nullptr : _stages[_stageIndex].get(); }
    /// The projectiles fired in the current shooting stage.
    std::vector<engine::Ref<IEnemyProjectile>> SpawnedBullets;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void SetStageIndex(int index);

    engine::Ref<engine::RagdollPuppet> _puppet;
    engine::Ref<engine::Animator> _animator;
    std::string _animParameter = "Attack";
    engine::Ref<foundation::ShootAnimationEvents> _shootAnimationEvents;
    float _startDelay = 1.5f;
    float _shootDelay = 0.8f;
    float _shootDuration = 3;
    /// An asset's wait before the shield drops; the standing-target stage drops it as it begins, so nothing reads it.
    float _lowerShieldDelay = 0.5f;
    float _damagePerLoop = 0.25f;
    engine::Ref<EnemyGun> _gun;

    bool _isActivated = false;
    float _timer = 0;
    std::vector<std::unique_ptr<TutorialBossStage>> _stages;
    int _stageIndex = 0;
};

}  // namespace world

// The narrow faces of things outside the enemies that an enemy reaches: the player's position, boulders, black
// holes, vines, effects, projectiles and ropes. Their owners implement them.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/symbol.h"

namespace world {

class Enemy;
class EnemyBody;

/// The physics layers of robots, which enemy shots pass by: their bones, the bodies that carry a robot moved by
/// physics, and their armour and crumbs. Carriers and armour ride on or inside the bones and must not shove them.
struct EnemyLayers {
    static constexpr int kBones = 9;
    static constexpr int kCarriers = 10;
    static constexpr int kArmour = 11;
    /// Names the three layers and keeps carriers and armour from colliding with bones.
    static void Setup();
};

/// The player as enemies see it: where it stands. The player's controller implements it.
class IPlayerPosition {
public:
    virtual ~IPlayerPosition() = default;
    virtual engine::Vec3 PlayerPosition() const = 0;
};

/// Finds the active component that implements IPlayerPosition in the loaded scenes.
class PlayerLink {
public:
    /// The player, or an empty ref when none is loaded.
    static engine::Ref<IPlayerPosition> Find();
};

/// An earth boulder rolling on the boulder layer; bones of an enemy immune to its element only slow it.
class IBoulder {
public:
    virtual ~IBoulder() = default;
    virtual engine::Ref<foundation::Symbol> BoulderElement() const = 0;
};

/// The pooled black hole that a black-hole beam grows on an enemy.
class IEnemyBlackHole {
public:
    virtual ~IEnemyBlackHole() = default;
    virtual void SetTarget(Enemy& enemy) = 0;
    virtual void SetSize(float size) = 0;
    /// Takes the enemy in.
    virtual void Activate() = 0;
    /// Collapses at once.
    virtual void Collapse() = 0;
    virtual void Decommission() = 0;
    virtual engine::SceneObject& GameObject() = 0;
};

/// The pooled vines that a vines beam grows around an enemy.
class IEnemyVines {
public:
    virtual ~IEnemyVines() = default;
    virtual void SetTarget(Enemy& enemy) = 0;
    virtual void SetSize(float size) = 0;
    virtual void Decommission() = 0;
    virtual engine::SceneObject& GameObject() = 0;
};

/// An effect on an enemy's body: played while a condition or power lasts.
class IEnemyFX {
public:
    virtual ~IEnemyFX() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    /// A condition of the effect's element was renewed.
    virtual void OnUpdate() = 0;
    /// The enemy's scale, so that effects fit its size.
    virtual void SetFXScale(const engine::Vec3& scale) = 0;
    /// Power-driven effects follow a level in [0, 1]; others ignore it.
    virtual void SetPower(float power) = 0;
};

/// A pooled one-shot effect that plays when asked (muzzle flashes, crack blood, death bursts).
class IPlayableFX {
public:
    virtual ~IPlayableFX() = default;
    virtual void Play() = 0;
};

/// What a gun tells the projectile it fires.
struct ProjectileLaunch {
    uint32_t layers = ~0u;
    engine::Vec3 position{0};
    engine::Vec3 direction{0, 0, 1};  ///< not normalised; the projectile does that
    engine::Ref<foundation::Symbol> element;
    float damage = 0;
    float speed = 0;
    float lifetime = 0;
};

/// A pooled projectile of the enemies' side.
class IEnemyProjectile {
public:
    virtual ~IEnemyProjectile() = default;
    virtual void Launch(const ProjectileLaunch& launch) = 0;
    /// Still in flight: neither shot down, nor hit, nor expired.
    virtual bool IsAlive() const = 0;
};

/// The rope a spider hangs on.
class IRopeLine {
public:
    virtual ~IRopeLine() = default;
    virtual engine::Vec3 EndPoint() const = 0;
    virtual void SetEnd(engine::SceneObject& end) = 0;
};

/// The pooled crumble effect that replaces a crumbled enemy.
class ICrumbleFX {
public:
    virtual ~ICrumbleFX() = default;
    virtual void TakeTheForm(EnemyBody& body) = 0;
};

}  // namespace world

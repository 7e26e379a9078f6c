// The ragdoll puppet: a rig of physical bones that follows an animated target tree through per-bone muscles,
// loses its balance when pushed hard, and gets it back over time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace engine {

class Rigidbody;
class SceneObject;

/// How the bones move: simulated and pinned to the targets, carried by the targets, or switched off.
enum class PuppetMode { Active, Kinematic, Disabled };
/// Whether the muscles work (alive), are slack (dead), or the body holds its pose as a statue (frozen).
enum class PuppetState { Alive, Dead, Frozen };

/// One bone's muscle: it pulls the bone's body towards the pose of its animated target.
struct Muscle {
    Ref<SceneObject> bone;    ///< the physical bone (Rigidbody, collider, joint to the parent bone)
    Ref<SceneObject> target;  ///< its counterpart in the animated tree
    Ref<Rigidbody> body;
    int parent = -1;         ///< index of the parent bone's muscle
    float pinWeight = 1;     ///< how strongly the position is pinned, 0..1
    float muscleWeight = 1;  ///< how strongly the rotation is driven, 0..1
    bool balance = false;    ///< the puppet's balance is judged on this bone
    float pin = 1;           ///< what hits left of the pin, 0..1; regains over time
    Vec3 previousTarget{0};
    uint64_t targetVersion = 0;
    bool hasPrevious = false;
    float aliveAngularDrag = -1;  ///< the body's angular drag before the puppet died (-1: it has not)

    /// The animated target's world position.
    Vec3 TargetPosition() const;
    Quat TargetRotation() const;
};

/// Settings of one bone of a rig laid out in content, named by its path below the ragdoll root ("Pelvis/Chest").
struct BoneSettings {
    std::string bone;
    bool balance = false;
    float pinWeight = 1;
    float muscleWeight = 1;

    void Describe(Fields& fields);
};

/// Drives a ragdoll rig from an animated target tree. Muscles set bounded velocities towards the target pose each
/// physics step; the joints only limit. Hits unpin bones; once the balance bones stray too far the puppet falls,
/// and a routine pins it back over time. Undisturbed, sleeping or dead puppets cost next to nothing.
/// A rig laid out in content names its `target` and `ragdoll` roots: every object with a Rigidbody below the ragdoll
/// root becomes a muscle following the target at the same path, its parent the nearest bone above it. A body that
/// starts kinematic is a part its bone carries (armour, shards) and needs no target.
class RagdollPuppet final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Adds a muscle for `bone` following `target`; returns its index. Parents come before children.
    int AddMuscle(SceneObject& bone, SceneObject& target, int parent, bool balance = false);
    const std::vector<Muscle>& Muscles() const { return _muscles; }
    Muscle& MuscleAt(int index) { return _muscles.at(index); }
    /// The muscle of a bone or of its animated target, or -1.
    int FindMuscle(const SceneObject& boneOrTarget) const;
    void SetTargetRoot(SceneObject& root) { _targetRoot = &root; }
    void SetRagdollRoot(SceneObject& root) { _ragdollRoot = &root; }
    SceneObject* TargetRoot() const { return _targetRoot.TryGet(); }

    PuppetMode Mode() const { return _mode; }
    void SetMode(PuppetMode mode);
    PuppetState State() const { return _state; }
    void SetState(PuppetState state);

    /// Moves the animated model and the ragdoll together so that the target root lands on the pose.
    void Teleport(const Vec3& position, const Quat& rotation);
    /// Knocks a bone: takes `unpinStrength` × |force| / unpinResistance from its pin (less from its neighbours),
    /// pushes it with `force` (newtons over one step) at `position`, and staggers a standing puppet.
    void Hit(int muscle, float unpinStrength, const Vec3& force, const Vec3& position);

    /// Whether the puppet stands (not fallen and not getting up).
    bool IsBalanced() const { return _balanced; }
    /// Raised when the puppet falls, and when it has stood up again.
    Event<> BalanceLost;
    Event<> BalanceRegained;

    // Tuning, in metres, seconds and their rates.
    float pinWeight = 1;
    float muscleWeight = 1;
    float pinSpeed = 6;             ///< m/s, the fastest a pin pulls
    float muscleSpeed = 14;         ///< rad/s, the fastest a muscle turns
    float unpinResistance = 15000;  ///< hit force × strength that takes a whole pin
    float unpinFalloff = 0.5f;      ///< share of an unpin passed on to each neighbouring bone
    float pinRegainRate = 0.5f;     ///< pin regained per second while balanced
    float loseBalanceDistance = 0.5f;
    float getUpDelay = 1.5f;
    float regainDuration = 1.2f;
    float getUpSpeed = 1.5f;  ///< m/s, the fastest a pin pulls while the puppet gets up
    /// A hit that leaves the puppet standing makes the animated model step back along the push: this many metres
    /// per newton, at most `maxStagger`, over `staggerDuration` seconds. The body reels with it.
    float staggerPerNewton = 8e-5f;
    float maxStagger = 0.45f;
    float staggerDuration = 0.3f;
    float staggerLean = 40;        ///< degrees the model leans away per metre of stagger
    float staggerRecovery = 30;    ///< degrees per second it straightens up again
    float deadAngularDrag = 1.5f;  ///< the bones' angular drag while dead, so that a body comes to rest
    float deadSettleDrag = 8;      ///< their angular drag once the dead body has landed
    float deadRestTime = 0.75f;    ///< seconds a dead body lies nearly still before it is put to sleep

private:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnDisable() override;
    /// Pairs the bones below the ragdoll root with their targets; returns the first bone without one, or "".
    std::string PairContentBones(bool add);
    void Drive(Muscle& muscle, float dt, bool regaining);
    void Stagger(float dt);
    void FollowTargets();
    void SetBodiesKinematic(bool kinematic);
    void SetDeadDrag(bool dead);
    void SettleDead(float dt);
    void LoseBalance();
    void SnapBonesToTargets();
    Routine Regain();

    std::vector<Muscle> _muscles;
    std::vector<BoneSettings> _boneSettings;
    Ref<SceneObject> _targetRoot;
    Ref<SceneObject> _ragdollRoot;
    PuppetMode _mode = PuppetMode::Active;
    PuppetState _state = PuppetState::Alive;
    bool _balanced = true;
    bool _regaining = false;
    RoutineId _regain;
    Vec3 _stagger{0};                 // metres the animated model still has to step back
    Vec3 _lean{0};                    // which way the animated model leans, as long as the lean in degrees
    Vec3 _leanGoal{0};                // the lean the hits ask for
    bool _settling = false;           // the dead body has landed and its limbs are being calmed
    float _deadFor = 0;               // seconds since the puppet died
    float _stillFor = 0;              // seconds since the dead body's poses were last taken
    std::vector<Vec3> _settledPoses;  // where its bones lay then
};

/// Sits on each bone and takes hits for the puppet (a hand, projectile or prop hits the bone it touched).
class MuscleHitRelay final : public Component {
public:
    void Setup(RagdollPuppet& puppet, int muscle) {
        _puppet = &puppet;
        _muscle = muscle;
    }
    void Hit(float unpinStrength, const Vec3& force, const Vec3& position);
    RagdollPuppet* Puppet() const { return _puppet.TryGet(); }
    int MuscleIndex() const { return _muscle; }

private:
    Ref<RagdollPuppet> _puppet;
    int _muscle = -1;
};

}  // namespace engine

SCRAPSTORM_ENUM_NAMES(engine::PuppetMode, {0, "Active"}, {1, "Kinematic"}, {2, "Disabled"});
SCRAPSTORM_ENUM_NAMES(engine::PuppetState, {0, "Alive"}, {1, "Dead"}, {2, "Frozen"});

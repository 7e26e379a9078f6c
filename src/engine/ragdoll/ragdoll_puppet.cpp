#include "engine/ragdoll/ragdoll_puppet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// A pin closes this share of the distance to its target in each step.
constexpr float kPinGain = 0.5f;
constexpr float kMuscleGain = 0.5f;
// A target that jumps further than this in a step was teleported: it gives the bone no speed.
constexpr float kTargetJump = 1.0f;
// Muscles of a fallen puppet keep this share of their strength, so that it falls like a body and not a rope.
constexpr float kFallenMuscle = 0.15f;
// A fallen puppet waits until its pelvis is slower than this before getting up (or for twice the delay).
constexpr float kRestSpeed = 0.5f;
// Degrees per second at which a staggered model tips over and back.
constexpr float kLeanPace = 120;
// A dead body none of whose bones got further than this (metres) in a rest time lies still.
constexpr float kStillDistance = 0.03f;
// A dead body whose pelvis is slower than this (m/s) has landed; one knocked faster than kKnockedSpeed flies again.
constexpr float kLandedSpeed = 0.3f;
constexpr float kKnockedSpeed = 1.5f;
// Seconds a body killed where it stands takes to fold up, before it can count as landed.
constexpr float kCollapseTime = 1.0f;

Vec3 ClampLength(const Vec3& v, float maxLength) {
    float length = glm::length(v);
    return length > maxLength ? v * (maxLength / length) : v;
}

/// The rotation from `from` to `to` as an axis scaled by its angle in radians.
Vec3 RotationVector(const Quat& from, const Quat& to) {
    Quat delta = to * glm::inverse(from);
    if (delta.w < 0)
        delta = -delta;
    Vec3 v(delta.x, delta.y, delta.z);
    float s = glm::length(v);
    if (s < 1e-7f)
        return v * 2.0f;
    float angle = 2 * std::atan2(s, delta.w);
    return v * (angle / s);
}

/// The rotation that tips the up axis towards `lean` by its length in degrees.
Quat LeanRotation(const Vec3& lean) {
    float degrees = glm::length(lean);
    return degrees > 0 ? math::AngleAxis(degrees, glm::cross(math::kUp, lean / degrees)) : Quat(1, 0, 0, 0);
}

/// A rotation's turn about the vertical alone.
Quat Heading(const Quat& rotation) {
    Vec3 forward = rotation * math::kForward;
    return math::LookRotation(Vec3(forward.x, 0, forward.z));
}

}  // namespace

Vec3 Muscle::TargetPosition() const {
    return target->Position();
}

Quat Muscle::TargetRotation() const {
    return target->Rotation();
}

void BoneSettings::Describe(Fields& fields) {
    fields.Required("bone", bone);
    fields.Optional("balance", balance);
    fields.Optional("pinWeight", pinWeight);
    fields.Optional("muscleWeight", muscleWeight);
}

void RagdollPuppet::Describe(Fields& fields) {
    fields.Optional("target", _targetRoot);
    fields.Optional("ragdoll", _ragdollRoot);
    fields.Optional("bones", _boneSettings);
    fields.Optional("pinWeight", pinWeight);
    fields.Optional("muscleWeight", muscleWeight);
    fields.Optional("pinSpeed", pinSpeed);
    fields.Optional("muscleSpeed", muscleSpeed);
    fields.Optional("unpinResistance", unpinResistance);
    fields.Optional("unpinFalloff", unpinFalloff);
    fields.Optional("pinRegainRate", pinRegainRate);
    fields.Optional("loseBalanceDistance", loseBalanceDistance);
    fields.Optional("getUpDelay", getUpDelay);
    fields.Optional("regainDuration", regainDuration);
    fields.Optional("staggerPerNewton", staggerPerNewton);
    fields.Optional("maxStagger", maxStagger);
    fields.Optional("staggerDuration", staggerDuration);
    fields.Optional("staggerLean", staggerLean);
    fields.Optional("staggerRecovery", staggerRecovery);
    fields.Optional("deadAngularDrag", deadAngularDrag);
    fields.Optional("getUpSpeed", getUpSpeed);
    fields.Optional("deadRestTime", deadRestTime);
    fields.Optional("deadSettleDrag", deadSettleDrag);
    fields.Optional("balanceLost", BalanceLost);
    fields.Optional("balanceRegained", BalanceRegained);
    if (!fields.IsWriting() && _ragdollRoot && _targetRoot && _muscles.empty()) {
        std::string unpaired = PairContentBones(false);
        fields.Check(unpaired.empty(), "the bone '" + unpaired + "' has no target at the same path");
        for (const BoneSettings& settings : _boneSettings)
            fields.Check(_ragdollRoot->Find(settings.bone) != nullptr, "no bone '" + settings.bone + "'");
    }
}

void RagdollPuppet::OnCreate() {
    if (_muscles.empty() && _ragdollRoot && _targetRoot) {
        std::string unpaired = PairContentBones(true);
        if (!unpaired.empty())
            Log::Error("{}the bone '{}' has no target at the same path", LogPrefix(), unpaired);
    }
}

std::string RagdollPuppet::PairContentBones(bool add) {
    // Depth first in tree order, so parents come before children and the numbering is the same every run.
    struct Visit {
        SceneObject* object;
        std::string path;
        int parent;
    };
    std::vector<Visit> stack;
    SceneObject& ragdoll = *_ragdollRoot;
    for (auto child = ragdoll.Children().rbegin(); child != ragdoll.Children().rend(); ++child)
        stack.push_back({*child, (*child)->Name(), -1});
    while (!stack.empty()) {
        Visit visit = stack.back();
        stack.pop_back();
        int bone = visit.parent;  // the muscle the children of this object hang from
        // A body that starts kinematic is carried by its bone (armour, shards), not driven as a bone of its own.
        const Rigidbody* body = visit.object->GetComponent<Rigidbody>();
        if (body && !body->IsKinematic()) {
            SceneObject* target = _targetRoot->Find(visit.path);
            if (!target)
                return visit.path;
            if (add) {
                auto settings = std::find_if(_boneSettings.begin(), _boneSettings.end(),
                                             [&visit](const BoneSettings& s) { return s.bone == visit.path; });
                bone = AddMuscle(*visit.object, *target, visit.parent,
                                 settings != _boneSettings.end() && settings->balance);
                if (settings != _boneSettings.end()) {
                    _muscles[bone].pinWeight = settings->pinWeight;
                    _muscles[bone].muscleWeight = settings->muscleWeight;
                }
            }
        }
        const auto& children = visit.object->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            stack.push_back({*child, visit.path + "/" + (*child)->Name(), bone});
    }
    return {};
}

int RagdollPuppet::AddMuscle(SceneObject& bone, SceneObject& target, int parent, bool balance) {
    Muscle& muscle = _muscles.emplace_back();
    muscle.bone = &bone;
    muscle.target = &target;
    muscle.body = bone.GetComponent<Rigidbody>();
    muscle.parent = parent;
    muscle.balance = balance;
    int index = static_cast<int>(_muscles.size()) - 1;
    auto* relay = bone.GetComponent<MuscleHitRelay>();
    if (!relay)
        relay = &bone.AddComponent<MuscleHitRelay>();
    relay->Setup(*this, index);
    return index;
}

int RagdollPuppet::FindMuscle(const SceneObject& boneOrTarget) const {
    for (size_t i = 0; i < _muscles.size(); ++i) {
        if (_muscles[i].bone == &boneOrTarget || _muscles[i].target == &boneOrTarget)
            return static_cast<int>(i);
    }
    return -1;
}

// Modes and states ---------------------------------------------------------------------------------------------------

void RagdollPuppet::SetBodiesKinematic(bool kinematic) {
    for (Muscle& muscle : _muscles) {
        if (Rigidbody* body = muscle.body.TryGet())
            body->SetKinematic(kinematic);
    }
}

void RagdollPuppet::SnapBonesToTargets() {
    for (Muscle& muscle : _muscles) {
        if (muscle.bone && muscle.target)
            muscle.bone->SetPositionAndRotation(muscle.target->Position(), muscle.target->Rotation());
        muscle.hasPrevious = false;
    }
}

void RagdollPuppet::SetMode(PuppetMode mode) {
    if (mode == _mode)
        return;
    PuppetMode old = _mode;
    _mode = mode;
    if (SceneObject* ragdoll = _ragdollRoot.TryGet()) {
        if (mode == PuppetMode::Disabled) {
            ragdoll->SetActive(false);
            return;
        }
        if (old == PuppetMode::Disabled) {
            SnapBonesToTargets();
            ragdoll->SetActive(true);
        }
    }
    SetBodiesKinematic(mode == PuppetMode::Kinematic || _state == PuppetState::Frozen);
    if (mode == PuppetMode::Active) {
        for (Muscle& muscle : _muscles) {
            if (Rigidbody* body = muscle.body.TryGet()) {
                body->SetVelocity(Vec3(0));
                body->SetAngularVelocity(Vec3(0));
            }
        }
    }
}

void RagdollPuppet::SetState(PuppetState state) {
    if (state == _state)
        return;
    PuppetState old = _state;
    _state = state;
    if (_regaining) {
        StopRoutine(_regain);
        _regaining = false;
    }
    if (state == PuppetState::Frozen || old == PuppetState::Frozen)
        SetBodiesKinematic(state == PuppetState::Frozen || _mode == PuppetMode::Kinematic);
    if (state == PuppetState::Dead || old == PuppetState::Dead)
        SetDeadDrag(state == PuppetState::Dead);
    if (state == PuppetState::Dead) {
        for (Muscle& muscle : _muscles)
            muscle.pin = 0;
        // Going limp is a fall like any other: a listener that counts falls and get-ups must hear of it, or the
        // get-up after a broken stun is one it never saw begin.
        bool wasBalanced = _balanced;
        _balanced = false;
        if (wasBalanced)
            BalanceLost.Invoke();
    } else if (state == PuppetState::Alive && !_balanced) {
        _regaining = true;
        _regain = StartRoutine(Regain());
    }
}

void RagdollPuppet::OnDisable() {
    _regaining = false;
}

void RagdollPuppet::SetDeadDrag(bool dead) {
    // Slack joints resting on their limits rock for a long while; a dead body's extra drag lets it settle and sleep.
    for (Muscle& muscle : _muscles) {
        Rigidbody* body = muscle.body.TryGet();
        if (!body)
            continue;
        if (dead) {
            _settling = false;
            _deadFor = 0;
            muscle.aliveAngularDrag = body->AngularDrag();
            body->SetAngularDrag(std::max(body->AngularDrag(), deadAngularDrag));
        } else if (muscle.aliveAngularDrag >= 0) {
            body->SetAngularDrag(muscle.aliveAngularDrag);
        }
    }
}

void RagdollPuppet::Teleport(const Vec3& position, const Quat& rotation) {
    SceneObject* root = _targetRoot.TryGet();
    if (!root)
        return;
    // Take every bone's pose relative to the target root, move the root, and put the bones back around it.
    Quat inverse = glm::inverse(root->Rotation());
    Vec3 origin = root->Position();
    std::vector<std::pair<Vec3, Quat>> relative;
    relative.reserve(_muscles.size());
    for (Muscle& muscle : _muscles) {
        SceneObject& bone = *muscle.bone;
        relative.emplace_back(inverse * (bone.Position() - origin), inverse * bone.Rotation());
    }
    root->SetPositionAndRotation(position, rotation);
    for (size_t i = 0; i < _muscles.size(); ++i) {
        Muscle& muscle = _muscles[i];
        muscle.bone->SetPositionAndRotation(position + rotation * relative[i].first,
                                            glm::normalize(rotation * relative[i].second));
        muscle.hasPrevious = false;
    }
}

// Hits and balance ---------------------------------------------------------------------------------------------------

void RagdollPuppet::Hit(int index, float unpinStrength, const Vec3& force, const Vec3& position) {
    if (index < 0 || index >= static_cast<int>(_muscles.size()))
        return;
    Muscle& hit = _muscles[index];
    if (_state == PuppetState::Alive && _mode == PuppetMode::Active) {
        float loss = unpinStrength * glm::length(force) / std::max(unpinResistance, 1.0f);
        hit.pin = std::max(0.0f, hit.pin - loss);
        for (Muscle& other : _muscles) {
            bool neighbour = other.parent == index || (hit.parent >= 0 && &other == &_muscles[hit.parent]);
            if (neighbour)
                other.pin = std::max(0.0f, other.pin - loss * unpinFalloff);
        }
        if (_balanced) {
            Vec3 push = Vec3(force.x, 0, force.z) * staggerPerNewton;
            _stagger = ClampLength(_stagger + push, maxStagger);
            _leanGoal = ClampLength(_leanGoal + push * staggerLean, maxStagger * staggerLean);
        }
    }
    if (Rigidbody* body = hit.body.TryGet())
        body->AddForceAtPosition(force, position, ForceMode::Force);
}

void RagdollPuppet::LoseBalance() {
    _balanced = false;
    _stagger = Vec3(0);
    if (SceneObject* root = _targetRoot.TryGet(); root && _lean != Vec3(0))
        root->SetRotation(Heading(root->Rotation()));
    _lean = _leanGoal = Vec3(0);
    for (Muscle& muscle : _muscles)
        muscle.pin = 0;
    BalanceLost.Invoke();
    if (!_regaining && _state == PuppetState::Alive) {
        _regaining = true;
        _regain = StartRoutine(Regain());
    }
}

Routine RagdollPuppet::Regain() {
    // Lie until the body has nearly come to rest, then stand the target up where the body lies and pin back.
    double fallen = Time::GameTime();
    while (Time::GameTime() - fallen < getUpDelay * 2) {
        co_await PhysicsStep();
        bool waited = Time::GameTime() - fallen >= getUpDelay;
        Rigidbody* pelvis = _muscles.empty() ? nullptr : _muscles[0].body.TryGet();
        if (waited && (!pelvis || glm::length(pelvis->Velocity()) < kRestSpeed))
            break;
    }
    if (SceneObject* root = _targetRoot.TryGet(); root && !_muscles.empty()) {
        Vec3 offset = _muscles[0].bone->Position() - _muscles[0].target->Position();
        offset.y = 0;
        root->SetPosition(root->Position() + offset);
        for (Muscle& muscle : _muscles)
            muscle.hasPrevious = false;
    }
    double start = Time::GameTime();
    while (true) {
        co_await PhysicsStep();
        float t = regainDuration > 0 ? static_cast<float>((Time::GameTime() - start) / regainDuration) : 1.0f;
        float pin = math::Clamp01(t);
        for (Muscle& muscle : _muscles)
            muscle.pin = std::max(muscle.pin, pin);
        if (t >= 1)
            break;
    }
    _regaining = false;
    _balanced = true;
    BalanceRegained.Invoke();
}

// Driving
// ----------------------------------------------------------------------------------------------------------------

void RagdollPuppet::FollowTargets() {
    for (Muscle& muscle : _muscles) {
        if (Rigidbody* body = muscle.body.TryGet())
            body->SetPositionAndRotation(muscle.target->Position(), muscle.target->Rotation());
    }
}

void RagdollPuppet::Drive(Muscle& muscle, float dt, bool regaining) {
    Rigidbody* body = muscle.body.TryGet();
    SceneObject* target = muscle.target.TryGet();
    if (!body || !target)
        return;
    uint64_t version = target->PoseVersion();
    bool targetMoved = version != muscle.targetVersion;
    muscle.targetVersion = version;
    if (body->IsSleeping() && !targetMoved && !regaining)
        return;  // at rest on an unchanged pose: nothing to do
    Vec3 centerOffset = body->LocalCenterOfMass();
    Vec3 targetCenter = target->TransformPoint(centerOffset);
    Vec3 feed(0);
    if (muscle.hasPrevious && glm::length(targetCenter - muscle.previousTarget) < kTargetJump)
        feed = (targetCenter - muscle.previousTarget) / dt;
    muscle.previousTarget = targetCenter;
    muscle.hasPrevious = true;

    float pin = pinWeight * muscle.pinWeight * muscle.pin;
    float strength = muscleWeight * muscle.muscleWeight * (_balanced || regaining ? 1.0f : kFallenMuscle);
    strength *= 0.25f + 0.75f * muscle.pin;
    if (pin > 0) {
        // Getting up, the pins lift the body slowly enough to be seen rising.
        float limit = regaining ? std::min(pinSpeed, getUpSpeed) : pinSpeed;
        Vec3 pull = ClampLength((targetCenter - body->WorldCenterOfMass()) * (kPinGain / dt), limit);
        body->SetVelocity(glm::mix(body->Velocity(), feed + pull, std::min(pin, 1.0f)));
    }
    if (strength > 0) {
        Vec3 turn = ClampLength(RotationVector(body->Rotation(), target->Rotation()) * (kMuscleGain / dt), muscleSpeed);
        body->SetAngularVelocity(glm::mix(body->AngularVelocity(), turn, std::min(strength, 1.0f)));
    }
    if (targetMoved && body->IsSleeping())
        body->WakeUp();
}

void RagdollPuppet::SettleDead(float dt) {
    // Slack limbs leaning on their joint limits can shiver for a long time without getting anywhere. Once no bone
    // has got further than a few centimetres in a rest time, the body is put to sleep; a touch wakes it again.
    Rigidbody* pelvis = _muscles[0].body.TryGet();
    if (!pelvis || pelvis->IsSleeping()) {
        _stillFor = 0;
        _settledPoses.clear();
        return;
    }
    // Once the body has landed, heavy drag calms the limbs that still shiver against their limits; a hard knock
    // lets it flop freely again.
    const float pelvisSpeed = glm::length(pelvis->Velocity());
    _deadFor += dt;
    const bool landed = _deadFor > kCollapseTime && pelvisSpeed < kLandedSpeed;
    if (_settling != (_settling ? pelvisSpeed < kKnockedSpeed : landed)) {
        _settling = !_settling;
        for (Muscle& muscle : _muscles) {
            if (Rigidbody* body = muscle.body.TryGet())
                body->SetAngularDrag(_settling ? deadSettleDrag : deadAngularDrag);
        }
    }
    _stillFor += dt;
    if (_settledPoses.size() == _muscles.size() && _stillFor < deadRestTime)
        return;
    bool still = _settledPoses.size() == _muscles.size();
    for (size_t i = 0; still && i < _muscles.size(); ++i)
        still = glm::distance(_muscles[i].bone->Position(), _settledPoses[i]) < kStillDistance;
    _stillFor = 0;
    _settledPoses.clear();
    if (!still) {
        for (const Muscle& muscle : _muscles)
            _settledPoses.push_back(muscle.bone->Position());
        return;
    }
    for (Muscle& muscle : _muscles) {
        if (Rigidbody* body = muscle.body.TryGet()) {
            body->SetVelocity(Vec3(0));
            body->SetAngularVelocity(Vec3(0));
            body->Sleep();
        }
    }
}

void RagdollPuppet::Stagger(float dt) {
    SceneObject* root = _targetRoot.TryGet();
    if (!root || !_balanced)
        return;
    if (_stagger != Vec3(0)) {
        // An even pace over the stagger's duration, so that a second hit during a stagger adds to what is left.
        float pace = maxStagger * dt / std::max(staggerDuration, dt);
        Vec3 step = ClampLength(_stagger, pace);
        _stagger = glm::length(_stagger - step) < 1e-4f ? Vec3(0) : _stagger - step;
        root->SetPosition(root->Position() + step);
    }
    if (_lean != Vec3(0) || _leanGoal != Vec3(0)) {
        // The model tips away from the push at a pace its bones can follow, and straightens up again; only its
        // heading is kept.
        float goal = std::max(0.0f, glm::length(_leanGoal) - staggerRecovery * dt);
        _leanGoal = goal > 0 ? math::Normalized(_leanGoal) * goal : Vec3(0);
        _lean = math::MoveTowards(_lean, _leanGoal, kLeanPace * dt);
        root->SetRotation(LeanRotation(_lean) * Heading(root->Rotation()));
    }
}

void RagdollPuppet::OnPhysicsStep() {
    if (_muscles.empty() || _mode == PuppetMode::Disabled || _state == PuppetState::Frozen)
        return;
    if (_mode == PuppetMode::Kinematic) {
        FollowTargets();
        return;
    }
    float dt = Time::kFixedDeltaTime;
    if (_state == PuppetState::Dead) {
        SettleDead(dt);
        return;
    }
    Stagger(dt);
    for (Muscle& muscle : _muscles) {
        if (_balanced && muscle.pin < 1)
            muscle.pin = std::min(1.0f, muscle.pin + pinRegainRate * dt);
        Drive(muscle, dt, _regaining);
    }
    if (!_balanced)
        return;
    for (Muscle& muscle : _muscles) {
        if (!muscle.balance || !muscle.bone || !muscle.target)
            continue;
        float stray = glm::length(muscle.bone->Position() - muscle.target->Position());
        if (stray > loseBalanceDistance) {
            LoseBalance();
            break;
        }
    }
}

void MuscleHitRelay::Hit(float unpinStrength, const Vec3& force, const Vec3& position) {
    if (RagdollPuppet* puppet = _puppet.TryGet())
        puppet->Hit(_muscle, unpinStrength, force, position);
}

}  // namespace engine

// The two kinds of hand the controllers drive, and the aim point an aiming hand follows: the contract every hand of
// the player is written against.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace gameplay {

/// One side's aim point: a target that a drag moves inside a box ahead of the hands.
class Aim final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    engine::SceneObject& Target() const;
    /// The target's world position.
    engine::Vec3 TargetPosition() const;
    const engine::Vec3& Radius() const { return _radius; }
    /// A local position with each axis clamped to the box's half-extent on that axis.
    engine::Vec3 ClampByRadius(const engine::Vec3& localPosition) const;
    /// Remembers where the target is now, as the start of a drag.
    void SaveLocalPos();
    const engine::Vec3& SavedPos() const { return _savedPos; }
    /// Puts the target at the saved point moved by `translation`, kept inside the box.
    void TranslateFromSavedPos(const engine::Vec3& translation);
    /// Puts the target at a world point, kept inside the box.
    void SetWorldPosition(const engine::Vec3& worldPosition);
    /// The target's place in the box, -1..1 on x and y; z is 0.
    engine::Vec3 GetNormalizedTargetPosition() const;

private:
    engine::Ref<engine::SceneObject> _target;
    engine::Vec3 _radius{0};
    engine::Vec3 _savedPos{0};
};

/// A hand that aims while its side of the screen is held: beams, blasts, aimed shots and the like.
class AimHand : public engine::Component {
public:
    /// The id of the hand's configuration.
    virtual std::string Id() const = 0;
    /// Whether the hand can merge its beam with the other hand's.
    virtual bool IsSyncCompatible() const = 0;
    /// Ends a merge and puts the hand back at its rest pose.
    virtual void ResetToInitialState();
    /// A held drag begins; the aim's position was saved just before.
    virtual void StartAiming(Aim& aim) = 0;
    virtual void EndAiming(Aim& aim) = 0;
    /// Every frame of a held drag, after the aim point and the hand's pose were updated.
    virtual void TakeAim(Aim& aim, float deltaTime) = 0;
    /// Control was switched off, aiming or not.
    virtual void ResetControl(Aim& aim) { EndAiming(aim); }
    virtual void StartSynchronization() { IsSynchronized = true; }
    virtual void EndSynchronization() { IsSynchronized = false; }
    /// The segment the hand's attack would cover now, without touching the world.
    virtual void SimulateBeam(Aim& aim, engine::Vec3& start, engine::Vec3& end) = 0;

    engine::Vec3 SyncPoint{0};
    engine::Vec3 SyncDirection{0};
    bool IsSynchronized = false;
};

/// A hand that acts on a tap anywhere on the level screen: tapped shots, knives and the like.
class TapHand : public engine::Component {
public:
    /// The id of the hand's configuration.
    virtual std::string Id() const = 0;
    /// Puts the hand back at its rest pose.
    virtual void ResetToInitialState();
    /// A tap along a ray from the camera through the tapped point.
    virtual void Tap(const engine::Ray& ray) = 0;
};

}  // namespace gameplay

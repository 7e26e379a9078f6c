// What joins a touch area to a hand: the aiming controller that turns a held drag into an aim and a pose, and the
// tap controller that turns a tap into a camera ray.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "foundation/update/updatable.h"
#include "gameplay/hands/hand_bases.h"
#include "gameplay/input/hand_input.h"

namespace gameplay {

/// One selectable hand of one side, with the input that drives it.
class HandController : public engine::Component {
public:
    /// The id of the driven hand.
    virtual std::string HandId() const = 0;
    /// Switches the hand's control on or off.
    virtual void ToggleControl(bool state) = 0;
    /// Puts the hand back at rest (and the aim in front of it).
    virtual void ResetAim() = 0;
    bool IsControlEnabled() const { return _controlEnabled; }

protected:
    bool _controlEnabled = false;
};

/// Drives an aiming hand from its side's touch area in the dispatcher's second pass: a held drag moves the aim point
/// from where it was, the hand leans towards it and turns to face it, and the hand aims.
class AimHandController final : public HandController, public foundation::ISecondUpdatable {
public:
    static inline const engine::Vec2 kDefaultAimSensitivity{9, 6};               // aim units per area width
    static inline const engine::Vec3 kDefaultPositiveMoveLimit{0.2f, 0.2f, 0};   // metres at a full aim right / up
    static inline const engine::Vec3 kDefaultNegativeMoveLimit{0.15f, 0.2f, 0};  // metres at a full aim left / down

    void Describe(engine::Fields& fields) override;

    std::string HandId() const override { return _hand->Id(); }
    void ToggleControl(bool state) override;
    void ResetAim() override;
    void OnSystemSecondUpdate(float deltaTime) override;

    void SetAim(Aim* aim) { _aim = aim; }
    void SetInput(HandInput* input) { _handInput = input; }
    AimHand& Hand() const { return *_hand; }
    /// True from the hand's StartAiming to its EndAiming.
    bool IsWorking() const { return _isWorking; }
    bool IsSyncCompatible() const { return _hand->IsSyncCompatible(); }

    // The two-hand merge passes through to the hand, with this side's aim.
    void StartSynchronization() { _hand->StartSynchronization(); }
    void EndSynchronization() { _hand->EndSynchronization(); }
    void SetSyncPoint(const engine::Vec3& point) { _hand->SyncPoint = point; }
    void SetSyncDir(const engine::Vec3& direction) { _hand->SyncDirection = direction; }
    /// False when the controller has no aim yet.
    bool SimulateBeam(engine::Vec3& start, engine::Vec3& end);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeAim(float deltaTime);
    void StopAiming();
    void PoseHand();

    engine::Ref<AimHand> _hand;
    engine::Vec2 _aimSensitivity = kDefaultAimSensitivity;
    engine::Vec3 _positiveMoveLimit = kDefaultPositiveMoveLimit;
    engine::Vec3 _negativeMoveLimit = kDefaultNegativeMoveLimit;
    engine::Ref<HandInput> _handInput;
    engine::Ref<Aim> _aim;
    bool _takesAim = false;
    bool _isWorking = false;
};

/// Drives a tap hand: each tap anywhere on the level screen becomes a ray from the camera through the tapped point.
class TapHandController final : public HandController {
public:
    void Describe(engine::Fields& fields) override;

    std::string HandId() const override { return _hand->Id(); }
    void ToggleControl(bool state) override;
    void ResetAim() override { _hand->ResetToInitialState(); }

    void SetInput(FullScreenInput* input) { _input = input; }
    TapHand& Hand() const { return *_hand; }
    /// Ends the subscription to the taps.
    void DisposeInputEvents();

protected:
    void OnCreate() override;
    void OnDestroy() override { DisposeInputEvents(); }

private:
    void OnClick(const PointerEvent& pointer);

    engine::Ref<TapHand> _hand;
    engine::Ref<FullScreenInput> _input;
    engine::Subscription _events;
};

}  // namespace gameplay

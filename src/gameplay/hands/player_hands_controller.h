// The player's two sides of hands: wiring the controllers to the touch areas, choosing the worn hands by id, and
// hiding and showing them as the level flows.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "gameplay/hands/hand_controllers.h"
#include "gameplay/hands/sync_processor.h"

namespace gameplay {

class PlayerHandsAnimation;

/// Holds every selectable hand of each side; only the chosen one of a side is active and under control.
class PlayerHandsController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Activates the controller of that id on the left side and switches every other one off. Before the start-up
    /// wiring, when the controllers have neither aim nor input yet, the choice waits for it.
    void ChooseLeftHand(const std::string& id);
    void ChooseRightHand(const std::string& id);
    /// Moves the hands out of view and switches their control off.
    void HideHands();
    /// Brings the hands back and chooses the record's hands again.
    void ShowHands();

    HandController* LeftHandController() const { return _leftHandController.TryGet(); }
    HandController* RightHandController() const { return _rightHandController.TryGet(); }
    /// The aiming controllers that the two-hand merge works on: the chosen ones, or nothing for a tap hand.
    AimHandController* SyncLeftController() const { return _syncProcessor.LeftHandController.TryGet(); }
    AimHandController* SyncRightController() const { return _syncProcessor.RightHandController.TryGet(); }
    /// The merge of the two beams, stepped every frame.
    const SyncProcessor& Sync() const { return _syncProcessor; }
    bool IsWired() const { return _wired; }
    /// The aim points of the two sides, which every aiming controller of that side moves.
    Aim* LeftAim() const { return _leftAim.TryGet(); }
    Aim* RightAim() const { return _rightAim.TryGet(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override { _syncProcessor.Update(); }

private:
    void Wire(std::vector<engine::Ref<HandController>>& hands, Aim& aim, const engine::Ref<HandInput>& input);
    void Choose(std::vector<engine::Ref<HandController>>& hands, const std::string& id,
                engine::Ref<HandController>& selected, engine::Ref<AimHandController>& sync);
    void ChooseProfileHands();
    void ResetAims();

    engine::Ref<PlayerHandsAnimation> _handsAnimation;
    engine::Ref<Aim> _leftAim;
    engine::Ref<Aim> _rightAim;
    std::vector<engine::Ref<HandController>> _leftHands;
    std::vector<engine::Ref<HandController>> _rightHands;
    engine::Ref<HandController> _leftHandController;
    engine::Ref<HandController> _rightHandController;
    SyncProcessor _syncProcessor;
    bool _wired = false;
};

}  // namespace gameplay

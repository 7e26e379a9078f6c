// The offer of a special level: before a boss level starts, a popup shows the boss (and the pet to be won there)
// and lets the player fight it for a rewarded video or a Vovodo, or turn it down.
#pragma once

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "foundation/data/level_tables.h"
#include "screens/reward_placement.h"

namespace screens {

/// Hears the level flow's offer and answers it with `SpecialLevelOfferDecided`, once for each offer: a video's
/// reward that comes after the player turned the level down, or a second tap, decides nothing more. The offer
/// never times out; the reject button comes a few seconds after the popup.
class SpecialLevelOfferUI final : public engine::Component {
public:
    static constexpr float kDefaultShowDelay = 0.5f;       // seconds
    static constexpr float kDefaultRejectBtnDelay = 3.0f;  // seconds
    static constexpr float kDefaultAnimDuration = 0.25f;   // seconds

    void Describe(engine::Fields& fields) override;

    void Toggle(bool state);
    void OnSpecialLevelOffered(const engine::Ref<foundation::LevelData>& levelData);
    /// Closes the popup and publishes the decision, the first time in an offer only.
    void ProcessResult(bool accepted);
    void OnRejectBtnClicked();

    bool IsShown() const;
    /// The current offer has had its decision (or there is none).
    bool IsDecided() const { return _decided; }

protected:
    void OnCreate() override;

private:
    engine::Routine ShowAfterDelay();
    engine::Routine ShowRejectAfterDelay();
    void ShowLevel(const foundation::LevelData& level);

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<RewardPlacement> _acceptPlacement;
    engine::Ref<engine::Button> _rejectBtn;
    float _showDelay = kDefaultShowDelay;
    float _rejectBtnDelay = kDefaultRejectBtnDelay;
    engine::Ref<engine::Image> _bgImage;
    float _bgAlpha = 1;
    engine::Ref<engine::SceneObject> _popup;
    float _animDuration = kDefaultAnimDuration;
    engine::Ref<engine::Image> _bossImage;
    engine::Ref<engine::Image> _bossBg;
    engine::Ref<engine::Image> _petImage;
    engine::Ref<engine::SceneObject> _petPanel;
    engine::Ref<engine::SceneObject> _petStripe;
    engine::Ref<foundation::LevelData> _levelData;
    bool _decided = true;
};

}  // namespace screens

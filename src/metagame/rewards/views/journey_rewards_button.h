// The journey's button in the lobby: a countdown to the next reward, that reward's icon, and a badge once it is due.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "foundation/records/time_span.h"
#include "foundation/ui/widgets.h"

namespace metagame {

/// Counts down to the next reward and lights up when it is due; the popup decides when the button shows.
class JourneyRewardsButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Counts `timeLeft` down, its fill showing the elapsed share of `duration`; lit at once when nothing is left.
    void SetTimer(foundation::TimeSpan duration, foundation::TimeSpan timeLeft);
    /// Shows the sprite on every image that stands for the next reward.
    void SetIcon(const std::string& sprite);
    void SetNormalState();
    void SetActiveState();
    bool IsActiveState() const;
    engine::Event<>& OnClick() { return _button->OnClick(); }
    engine::Button& Button() const { return *_button; }

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::SceneObject> _normalState;
    engine::Ref<engine::SceneObject> _activeState;
    engine::Ref<foundation::Indication> _indication;
    engine::Ref<foundation::DateTimer> _timer;
    std::vector<engine::Ref<engine::Image>> _icons;
};

}  // namespace metagame

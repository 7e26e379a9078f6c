// What the six reward popups share: a root shown over everything else and a take button, answered once for each
// showing, and the close that lets the popup queue go on.
#pragma once

#include <functional>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace metagame {

/// A popup that shows one reward at a time. Each showing takes one answer: once the player has taken the reward,
/// further taps and late answers do nothing until the popup is shown again. `Close` fires once for each showing.
/// For `takeDelay` seconds after it shows, the take button ignores taps.
class RewardPopup : public engine::Component {
public:
    static constexpr float kDefaultTakeDelay = 0.3f;  // seconds

    void Describe(engine::Fields& fields) override;

    bool IsShown() const { return _root && _root->IsActiveSelf(); }

    /// The popup has closed; carries the popup itself.
    engine::Subject<engine::Ref<RewardPopup>> Close;

protected:
    void OnCreate() override;

    /// Opens the root with the take button and waits for a new answer.
    void Open();
    /// True for the first answer of a showing, false for every later one.
    bool TryAnswer();
    /// Hides the root and fires `Close`.
    void Finish();
    /// Runs a schedule's collect action when there is one; one that throws is logged, so the popup still closes.
    void Collect(const std::function<void()>& action);
    /// The take button was pressed and this is the showing's answer.
    virtual void OnTake() = 0;

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::Button> _getBtn;

private:
    float _takeDelay = kDefaultTakeDelay;
    double _openedAt = 0;
    bool _answered = true;
};

}  // namespace metagame

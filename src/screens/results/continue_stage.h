// The plain last step of a result screen: the level number and a button that goes on.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/results/screen_stage.h"

namespace screens {

/// Always takes part; completes when its button is pressed. Its level text shows the record's current level, which
/// after a win is already the next one. Content can bind what else the stage holds to its showing and hiding.
class ContinueStage final : public ScreenStage {
public:
    void Describe(engine::Fields& fields) override;
    bool ShouldBeShown() const override { return true; }
    void Initialize() override;
    void Show() override;
    void Hide() override;

private:
    engine::Ref<engine::Button> _continueBtn;
    engine::Ref<engine::Text> _levelText;
    engine::Event<> _onShown;
    engine::Event<> _onHidden;
};

}  // namespace screens

// The result screens' interstitial step: asks for an interstitial a moment after it shows, and goes on at once.
#pragma once

#include "engine/core/routine.h"
#include "screens/results/screen_stage.h"

namespace screens {

/// Takes part after a win, and after a loss only when the remote configuration asks for it. Completes right after
/// its request, so the next stage starts underneath the advertisement.
class InterstitialAdStage final : public ScreenStage {
public:
    void Describe(engine::Fields& fields) override;
    bool ShouldBeShown() const override;
    /// Builds the delay's wait, which every showing reuses.
    void Initialize() override;
    void Show() override;

private:
    engine::Routine RequestAfterDelay();

    float _showAdDelay = 0;
    bool _isAfterFail = false;
    engine::Wait _waitForShowAdDelay;
};

}  // namespace screens

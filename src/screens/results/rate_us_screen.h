// The rate-us screen as the result screens meet it: it hears their request and, when it closes, carries out the
// level load they asked for.
#pragma once

#include "engine/scene/scene_object.h"
#include "foundation/records/screen_records.h"

namespace screens {

/// Closes after each request (at once while it has no prompt of its own to show) and then loads the next level,
/// reloads this one, or loads nothing, with or without an interstitial first, as the request said.
class RateUsScreen final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void OnShowRequest(const foundation::RateUsRequest& request);
    void Show();
    void Hide();
    void ShowInterstitialAd();
    /// Publishes the requested reload or load, once: both flags are cleared, so a second close loads nothing.
    void PerfomLevelLoading();

    bool ShouldLoadLevel() const { return _shouldLoadLevel; }
    bool ShouldReloadLevel() const { return _shouldReloadLevel; }

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::SceneObject> _root;
    bool _shouldLoadLevel = false;
    bool _shouldReloadLevel = false;
    bool _shouldShowInterstitialAd = false;
};

}  // namespace screens

// The lobby's pointer at the craft-lab button, until the craft lab has been tried once.
#pragma once

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "foundation/data/craft_config.h"
#include "foundation/ui/widgets.h"
#include "screens/screen_seams.h"

namespace metagame {

/// The lobby plays it at each showing while the craft-lab tutorial is not passed: it blocks input for a few frames
/// while the lobby settles, then marks the craft-lab button until the craft lab opens or closes.
class CraftLabIntroduction final : public engine::Component, public screens::ICraftLabIntroduction {
public:
    static constexpr int kPreparationFrames = 5;

    void Describe(engine::Fields& fields) override;

    /// The player's level opens the craft lab and some recipe has both its hands unlocked.
    bool CanBeShown() const override;
    void Play() override;
    void Hide() override;

private:
    engine::Routine Prepare();

    engine::Ref<foundation::HandsCraftConfig> _craftConfig;
    engine::Ref<engine::RectTransform> _craftLabBtnTrm;
    engine::Ref<foundation::TrackTargetUI> _buttonTrackUI;
    engine::Ref<engine::SceneObject> _inputBlocker;
    engine::Subscription _disposable;
};

}  // namespace metagame

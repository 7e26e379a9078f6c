/*
 * Points the player at the craft-lab button. Play blocks input and starts Prepare, which waits
 * five frames, subscribes to the craft lab's toggle, then frees the input and sets the marker on
 * the button. The first toggle removes both marker and subscription.
 */
#include "metagame/tutorials/craft_lab_introduction.h"

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "metagame/collections/craft_lab_button.h"

namespace metagame {

using foundation::Hub;

void CraftLabIntroduction::Describe(engine::Fields& fields) {
    fields.Required("craftConfig", _craftConfig);
    fields.Required("craftLabBtnTrm", _craftLabBtnTrm);
    fields.Required("buttonTrackUI", _buttonTrackUI);
    fields.Required("inputBlocker", _inputBlocker);
}

bool CraftLabIntroduction::CanBeShown() const {
    return CraftLabButton::IsCraftLabLevelReached() && _craftConfig->HasAvailableCombination();
}

void CraftLabIntroduction::Play() {
    _inputBlocker->SetActive(true);
    _buttonTrackUI->Toggle(false);
    // A Prepare still waiting from an earlier Play would otherwise run to its end beside the new
    // one.
    StopAllRoutines();
    StartRoutine(Prepare());
}

engine::Routine CraftLabIntroduction::Prepare() {
    // The lobby's buttons settle over its first frames; the marker is placed once, where the button then stands.
    for (int frame = 0; frame < kPreparationFrames; ++frame)
        co_await engine::EndOfFrame();
    _disposable.Dispose();
    _disposable = Hub::ToggleCraftLab.Subscribe(this, [this](bool) {
        _buttonTrackUI->Toggle(false);
        _disposable.Dispose();
    });
    _inputBlocker->SetActive(false);
    _buttonTrackUI->Toggle(true);
    _buttonTrackUI->TrackTarget(*_craftLabBtnTrm);
}

void CraftLabIntroduction::Hide() {
    // Without this a Prepare still in its wait would bring the marker up after the hide. Input is
    // freed here because that routine no longer gets to do it.
    StopAllRoutines();
    _inputBlocker->SetActive(false);
    _buttonTrackUI->Toggle(false);
}

}  // namespace metagame

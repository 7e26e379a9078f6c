/*
 * Runs a list of result stages one at a time, moved on by signals rather than by a loop. Play
 * rewinds the index and looks for a stage willing to be shown; that stage's Complete publishes
 * Completed, and the player's handler hides it and shows the next. The index marks the place in
 * the list, while the current-stage reference decides whose completion counts. OnCreate must have
 * run before Play, since it prepares the stages and makes the subscriptions.
 */
#include "screens/results/screen_stage.h"

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"

namespace screens {

// Stage ----------------------------------------------------------------------------------------------------------

void ScreenStage::Describe(engine::Fields& fields) {
    fields.Optional("hasOwnBackground", _hasOwnBackground);
}

void ScreenStage::Show() {
    _isCompleted = false;
    Owner().SetActive(true);
}

void ScreenStage::Hide() {
    Owner().SetActive(false);
}

void ScreenStage::Complete() {
    if (_isCompleted)
        return;
    // Set before publishing, so a handler that calls Complete again returns at the test above;
    // Show clears it for the next showing.
    _isCompleted = true;
    Completed.Publish();
}

// Player ---------------------------------------------------------------------------------------------------------

void ScreenStagesPlayer::Describe(engine::Fields& fields) {
    fields.Optional("stages", _stages);
    bool everyStageSet = true;
    for (const auto& stage : _stages)
        everyStageSet = everyStageSet && static_cast<bool>(stage);
    fields.Check(everyStageSet, "every entry of stages must name a stage");
}

void ScreenStagesPlayer::OnCreate() {
    for (const engine::Ref<ScreenStage>& stage : _stages) {
        stage->Initialize();
        stage->Completed.Subscribe(this, [this, stage] { OnStageCompleted(stage.TryGet()); });
    }
}

void ScreenStagesPlayer::Play() {
    HideAll();
    _currentStageIndex = -1;
    _currentStage = {};
    ShowNextOrComplete();
}

void ScreenStagesPlayer::Stop() {
    HideAll();
    // A stage that answers late (a popup's callback, say) must not walk a hidden screen on to its next stage or to
    // its completion, which would ask for a level load nobody wants.
    _currentStage = {};
}

void ScreenStagesPlayer::HideAll() {
    for (const auto& stage : _stages) {
        if (ScreenStage* live = stage.TryGet())
            live->Hide();
    }
}

// The index moves before it is read, so a start at -1 tries entry 0 first. With three stages of
// which the second declines, successive calls give 0, then 2, then false. Running out pins the
// index at the list's size, so further calls keep failing.
bool ScreenStagesPlayer::TryGetNextStage(ScreenStage*& stage) {
    stage = nullptr;
    while (++_currentStageIndex < static_cast<int32_t>(_stages.size())) {
        ScreenStage* candidate = _stages[_currentStageIndex].TryGet();
        if (candidate && candidate->ShouldBeShown()) {
            stage = candidate;
            return true;
        }
    }
    _currentStageIndex = static_cast<int32_t>(_stages.size());
    return false;
}

bool ScreenStagesPlayer::TryGetFirstStage(ScreenStage*& stage) {
    _currentStageIndex = -1;
    return TryGetNextStage(stage);
}

void ScreenStagesPlayer::ShowNextOrComplete() {
    ScreenStage* next = nullptr;
    if (!TryGetNextStage(next)) {
        // Cleared before the signal, so a listener that calls Play at once keeps the stage Play
        // has just set.
        _currentStage = {};
        Complete.Publish();
        return;
    }
    // Set before Show, so a stage that completes inside its own Show is already recognised as the
    // current one.
    _currentStage = next;
    ChangeBackgroundState.Publish(!next->HasOwnBackground());
    next->Show();
}

void ScreenStagesPlayer::OnStageCompleted(const ScreenStage* stage) {
    ScreenStage* current = _currentStage.TryGet();
    if (!current || current != stage)
        return;
    current->Hide();
    ShowNextOrComplete();
}

}  // namespace screens

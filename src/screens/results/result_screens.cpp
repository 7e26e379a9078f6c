#include "screens/results/result_screens.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "foundation/hub/hub.h"
#include "foundation/presentation/audio_object.h"
#include "gameplay/player/stats_tracker.h"

namespace screens {

using foundation::Hub;

// Shared ---------------------------------------------------------------------------------------------------------

void ResultScreen::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Required("fadeTweener", _fadeTweener);
    fields.Optional("background", _background);
    fields.Required("stagesPlayer", _stagesPlayer);
}

void ResultScreen::OnCreate() {
    UIScreen::OnCreate();
    // Waking the content once lets every counter and stage under the root run its own creation before the first
    // level ends, so that a counter starts from the record as it was then.
    _root->SetActive(false);
    _root->SetActive(true);
    _root->SetActive(false);
}

void ResultScreen::Subscribe() {
    Hub::LevelLoadingCompleted.Subscribe(this, [this](const foundation::LevelMetaData& meta) {
        _metaData = meta;
        CancelPendingShows();
        Hide();
    });
    if (ShownAfter() == LevelEnd::Won) {
        Hub::LevelComplete.Subscribe(this, [this] { OnLevelEnded(); });
    } else {
        Hub::PlayerDied.Subscribe(this, [this] { OnLevelEnded(); });
        // A death that was revived must not bring its screen up over the level that goes on.
        Hub::RevivePlayer.Subscribe(this, [this] {
            CancelPendingShows();
            Hide();
        });
    }
    Hub::ShowRateUs.Subscribe(this, [this](const foundation::RateUsRequest&) { Hide(); });
    // The level is over once the next one starts loading: a show still waiting for its delay would open over it.
    Hub::LevelLoadingStarted.Subscribe(this, [this](const foundation::LevelMetaData&) {
        CancelPendingShows();
        if (!IsPlainFail())
            Hide();
    });
    if (!IsPlainFail())
        Hub::TryHand.Subscribe(this, [this] { _tryHand = true; });
    _stagesPlayer->ChangeBackgroundState.Subscribe(this, [this](bool shared) {
        if (engine::Image* background = _background.TryGet())
            background->Owner().SetActive(shared);
    });
    _stagesPlayer->Complete.Subscribe(this, [this] { OnStagesComplete(); });
}

void ResultScreen::OnLevelEnded() {
    if (gameplay::StatsTracker::IsBonusLevel(_metaData) != ForBonusLevels())
        return;
    std::erase_if(_pendingShows, [](engine::RoutineId id) { return !engine::Routines::IsRunning(id); });
    const engine::RoutineId id = StartRoutine(ShowAfterDelay(_showDelay));
    if (id.IsValid())
        _pendingShows.push_back(id);
}

engine::Routine ResultScreen::ShowAfterDelay(float seconds) {
    co_await engine::Seconds(seconds);
    Show();
}

bool ResultScreen::IsShowPending() const {
    return std::any_of(_pendingShows.begin(), _pendingShows.end(),
                       [](engine::RoutineId id) { return engine::Routines::IsRunning(id); });
}

void ResultScreen::CancelPendingShows() {
    for (const engine::RoutineId id : _pendingShows)
        StopRoutine(id);
    _pendingShows.clear();
}

void ResultScreen::Show() {
    if (_isActive)
        return;
    _isActive = true;
    _tryHand = false;
    FadeIn();
    _stagesPlayer->Play();
}

void ResultScreen::FadeIn() {
    _fadeTweener->DoB();
}

void ResultScreen::Hide() {
    if (!_isActive)
        return;
    _isActive = false;
    _stagesPlayer->Stop();
    // A fade-in still under way would switch the root back on when it arrives.
    _fadeTweener->Stop();
    _root->SetActive(false);
}

void ResultScreen::CompleteThroughRateUs(bool reload) {
    Hide();
    if (!_tryHand) {
        foundation::RateUsRequest request;
        request.ShouldLoadLevel = !reload;
        request.ShouldReloadLevel = reload;
        Hub::ShowRateUs.Publish(request);
        return;
    }
    // The level loads now, so that the lobby opens the laboratory; the prompt waits until the laboratory closes
    // and then has nothing left to load.
    _toggleLabEventSub.Dispose();
    _toggleLabEventSub = Hub::ToggleLab.Subscribe(this, [this](bool open) {
        if (open)
            return;
        _toggleLabEventSub.Dispose();
        Hub::ShowRateUs.Publish(foundation::RateUsRequest{});
    });
    if (reload)
        Hub::ReloadLevel.Publish();
    else
        Hub::LoadLevel.Publish();
}

// The four screens -----------------------------------------------------------------------------------------------

void WinScreen::Describe(engine::Fields& fields) {
    ResultScreen::Describe(fields);
    fields.Optional("levelCompleteDelay", _showDelay);
    fields.Check(_showDelay >= 0, "levelCompleteDelay cannot be negative");
}

void SpecialWinScreen::Describe(engine::Fields& fields) {
    ResultScreen::Describe(fields);
    fields.Optional("showDelay", _showDelay);
    fields.Check(_showDelay >= 0, "showDelay cannot be negative");
}

void FailScreen::Describe(engine::Fields& fields) {
    ResultScreen::Describe(fields);
    fields.Optional("showDelay", _showDelay);
    fields.Optional("failSound", _failSound);
    fields.Check(_showDelay >= 0, "showDelay cannot be negative");
}

void FailScreen::FadeIn() {
    _fadeTweener->ForceA();
    _fadeTweener->DoB();
    if (foundation::AudioEvent* sound = _failSound.TryGet())
        foundation::AudioEventExt::PoolPlay(sound);
}

void FailScreen::OnStagesComplete() {
    if (!_isActive)
        return;
    Hide();
    Hub::ReloadLevel.Publish();
}

void SpecialFailScreen::Describe(engine::Fields& fields) {
    ResultScreen::Describe(fields);
    fields.Optional("showDelay", _showDelay);
    fields.Check(_showDelay >= 0, "showDelay cannot be negative");
}

}  // namespace screens

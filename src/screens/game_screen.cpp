/*
 * Shows and hides the in-level display in answer to hub events and refreshes the health bars that
 * stand in the world. The display itself holds little state: a flag for being active, and the data
 * of the last loaded level, which decides how it closes on completion. Showing it also raises the
 * boss alert on boss levels, and the alert then closes itself from its own updates or when the
 * boss leaves. Health bars work by polling instead: while shown and enabled they read their
 * owner's health on each update, and the enemy version adds a delayed second fill and a shield to
 * that step.
 */
#include "screens/game_screen.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "engine/tween/tweens.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/update/update_system_ext.h"
#include "foundation/util/string_cache.h"
#include "screens/currency_counters.h"
#include "screens/screen_seams.h"
#include "world/enemies/enemy.h"

namespace screens {

using foundation::Hub;
using foundation::PlayerProfile;

// Boss alert -----------------------------------------------------------------------------------------------------

void BossAlert::Describe(engine::Fields& fields) {
    fields.Required("alertGO", _alertGO);
    fields.Optional("minDuration", _minDuration);
}

void BossAlert::OnCreate() {
    // Arrival only sets a flag. The hiding is left to OnSystemUpdate, so that a boss arriving at
    // once does not cut the alert below its minimum time.
    Hub::BossArrived.Subscribe(this, [this](const engine::Ref<world::Enemy>&) { _bossArrived = true; });
    Hub::BossGone.Subscribe(this, [this](const engine::Ref<world::Enemy>&) { Hide(); });
    Hide();
}

// The arrival flag is not cleared here but in Hide, so an arrival heard before the alert opens
// still counts and only the minimum time is left to wait for.
void BossAlert::Show() {
    _alertGO->SetActive(true);
    _showTime = engine::Time::GameTime();
    foundation::UpdateSystemExt::StartUpdate(this);
}

void BossAlert::OnSystemUpdate(float /*deltaTime*/) {
    // With a minimum of 2 and a start at time 10, the alert closes on the first update after 12,
    // or later if the boss has not arrived by then.
    if (_bossArrived && engine::Time::GameTime() > _showTime + _minDuration)
        Hide();
}

void BossAlert::Hide() {
    StopAllRoutines();
    // Cleared for the next boss; a flag left set would let the next alert close on time alone.
    _bossArrived = false;
    _alertGO->SetActive(false);
    foundation::UpdateSystemExt::StopUpdate(this);
}

bool BossAlert::IsShown() const {
    return _alertGO->IsActiveSelf();
}

// Level bar ------------------------------------------------------------------------------------------------------

void LevelProgressBarSingle::Describe(engine::Fields& fields) {
    fields.Required("progressBar", _progressBar);
    fields.Required("currentLevelText", _currentLevelText);
    fields.Required("nextLevelText", _nextLevelText);
}

void LevelProgressBarSingle::OnCreate() {
    // Gives the bar valid numbers from the profile before the first loading event arrives.
    SetLevel(PlayerProfile::VisualLevelIndex());
    Hub::LevelProgressChanged.Subscribe(this, [this](float progress) { SetProgress(progress, false); });
    Hub::LevelLoadingCompleted.Subscribe(
        this, [this](const foundation::LevelMetaData& meta) { SetLevel(meta.VisualLevelIndex); });
}

void LevelProgressBarSingle::SetLevel(int32_t visualLevelIndex) {
    // The index counts from zero: index 4 shows 5 as the current level and 6 as the next.
    _currentLevelText->SetText(foundation::StringCache::CachedString(visualLevelIndex + 1));
    _nextLevelText->SetText(foundation::StringCache::CachedString(visualLevelIndex + 2));
    _progressBar->ProgressChanged(0, true);
}

void LevelProgressBarSingle::SetProgress(float progress, bool isInstant) {
    _progressBar->ProgressChanged(progress, isInstant);
}

// Super-power button ---------------------------------------------------------------------------------------------

void SuperPowerButton::Describe(engine::Fields& fields) {
    fields.Required("button", _button);
    fields.Required("progressBar", _progressBar);
    fields.Optional("progressAnimDuration", _progressAnimDuration);
    fields.Optional("activationAnimDuration", _activationAnimDuration);
    fields.Optional("animUpScale", _animUpScale);
}

void SuperPowerButton::SetProgress(float progress, bool isInstant) {
    _button->SetInteractable(progress >= 1);
    _progressBar->ProgressChanged(progress, isInstant);
}

void SuperPowerButton::Pulse(float duration) {
    engine::SceneObject& target = _button->Owner();
    // A pulse still running on the button is ended first, or two sequences would write the same
    // scale. The new one ends at exactly 1, so a pulse cut short leaves no lasting change in size.
    engine::Tweens::Kill(&target);
    // Half the time goes into growing and half into shrinking: 0.2 seconds means 0.1 up to the
    // larger scale and 0.1 back.
    engine::Tweens::CreateSequence(&target)
        .Append(engine::Tweens::Scale(target, _animUpScale, duration / 2))
        .Append(engine::Tweens::Scale(target, 1.0f, duration / 2));
}

// Display --------------------------------------------------------------------------------------------------------

void GameScreen::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Required("fadeTweener", _fadeTweener);
    fields.Required("bossAlert", _bossAlert);
    fields.Required("progressBar", _progressBar);
    fields.Optional("hideDelay", _hideDelay);
    fields.Check(_hideDelay >= 0, "hideDelay cannot be negative");
}

void GameScreen::OnCreate() {
    UIScreen::OnCreate();
    // Without the references, or with a panel of another type, the coin panel stays empty; the
    // level start checks for that before using it.
    if (engine::Ref<foundation::UIReferences> references = foundation::UIReferences::Instance())
        _softCurrencyPanel =
            engine::Ref<SoftCurrencyPanel>(dynamic_cast<SoftCurrencyPanel*>(references->SoftCurrencyPanel()));
    // Waking the content once lets every child run its own creation before the first level.
    if (!_root->IsActiveSelf()) {
        _root->SetActive(true);
        _root->SetActive(false);
    }
}

void GameScreen::Subscribe() {
    // Kept because the completion event carries no level data, while OnLevelComplete needs to know
    // whether the level was special.
    Hub::LevelLoadingCompleted.Subscribe(this,
                                         [this](const foundation::LevelMetaData& meta) { _levelMetaData = meta; });
    Hub::LevelStarted.Subscribe(this, [this] {
        // The counter is set before the display fades in, so that it does not appear with an old
        // amount.
        if (SoftCurrencyPanel* panel = _softCurrencyPanel.TryGet())
            panel->SetValue(PlayerProfile::SoftCurrency());
        Show();
    });
    Hub::LevelComplete.Subscribe(this, [this] { OnLevelComplete(); });
    Hub::PlayerDied.Subscribe(this, [this] { Hide(); });
    Hub::RevivePlayer.Subscribe(this, [this] { Show(); });
    Hub::LevelLoadingStarted.Subscribe(this, [this](const foundation::LevelMetaData&) {
        // A display already hidden by death or completion is left alone and does not get its
        // hiding tween started again.
        if (_isActive)
            Hide();
    });
    // Only the level bar goes away for the offer; the next Show brings it back.
    Hub::OfferPet.Subscribe(this,
                            [this](const foundation::PetOfferRequest&) { _progressBar->Owner().SetActive(false); });
}

void GameScreen::OnLevelComplete() {
    // The wait runs as a routine, so the event handler returns at once and the display stays
    // active for the delay, 1.5 seconds by default.
    if (_levelMetaData.IsSpecial)
        StartRoutine(HideAfter(_hideDelay));
    else
        Hide();
}

engine::Routine GameScreen::HideAfter(float seconds) {
    co_await engine::Seconds(seconds);
    Hide();
}

void GameScreen::Show() {
    _isActive = true;
    // B is the tweener's visible end and A its hidden one; Hide plays the other way.
    _fadeTweener->DoB();
    if (LevelFacts::CurrentLevelHasBoss())
        _bossAlert->Show();
    _progressBar->Owner().SetActive(true);
}

void GameScreen::Hide() {
    _isActive = false;
    _fadeTweener->DoA();
}

// Health bars ----------------------------------------------------------------------------------------------------

void HealthBar::Describe(engine::Fields& fields) {
    fields.Required("fillImage", _fillImage);
    fields.Optional("showOnAwake", _showOnAwake);
    fields.Optional("hideOnDeath", _hideOnDeath);
}

void HealthBar::OnCreate() {
    _showOnAwake ? Show() : Hide();
}

void HealthBar::Show() {
    Owner().SetActive(true);
    foundation::UpdateSystemExt::StartUpdate(this);
    // Set after the activation, so that an OnEnable run by it still sees the bar as not shown and
    // does not start the updates a second time.
    _isShown = true;
}

void HealthBar::Hide() {
    Owner().SetActive(false);
    foundation::UpdateSystemExt::StopUpdate(this);
    _isShown = false;
}

void HealthBar::OnEnable() {
    // The shown flag outlives a disable from outside, for instance through a parent object, so the
    // bar takes up its updates again when it is enabled.
    if (_isShown)
        foundation::UpdateSystemExt::StartUpdate(this);
}

void HealthBar::OnDisable() {
    if (_isShown)
        foundation::UpdateSystemExt::StopUpdate(this);
}

void HealthBar::OnSystemUpdate(float deltaTime) {
    // Pointing from the camera to the bar: a camera at z 0 and a bar at z 10 give a forward along
    // positive z. Repeated on each update because either may have moved.
    const engine::Vec3 away = Owner().Position() - engine::RenderSystem::MainCamera().position;
    Owner().SetForward(away);
    UpdateHealthView(deltaTime);
    const foundation::IHealth* health = HealthOwner();
    // Checked after the view is refreshed, so the last health value reaches the fill first. A
    // missing owner counts as dead.
    if (_hideOnDeath && (!health || !health->IsAlive()))
        Hide();
}

float HealthBar::Share(const foundation::IHealth& health) {
    // A pool without a maximum gives an empty bar instead of a division by zero.
    return health.MaxHealth() > 0 ? health.CurrentHealth() / health.MaxHealth() : 0;
}

void HealthBar::UpdateHealthView(float /*deltaTime*/) {
    if (const foundation::IHealth* health = HealthOwner())
        _fillImage->SetFillAmount(Share(*health));
}

void EnemyHealthBar::Describe(engine::Fields& fields) {
    HealthBar::Describe(fields);
    fields.Optional("damageFillImage", _damageFillImage);
    fields.Optional("damageFillSpeed", _damageFillSpeed);
    fields.Optional("damageFillDelay", _damageFillDelay);
    fields.Optional("shield", _shield);
    fields.Optional("owner", _owner);
}

void EnemyHealthBar::OnCreate() {
    HealthBar::OnCreate();
    // The trailing fill starts full, so the first damage has something to run down from.
    if (engine::Image* trailing = _damageFillImage.TryGet())
        trailing->SetFillAmount(1);
    if (engine::SceneObject* shield = _shield.TryGet())
        shield->SetActive(false);
}

float EnemyHealthBar::StepTrailingFill(float trailing, float target, float speed, float deltaTime) {
    if (trailing == target)
        return trailing;
    const float direction = target >= trailing ? 1.0f : -1.0f;
    const float next = trailing + direction * speed * deltaTime;
    // The clamp stops a step at the target: at speed 0.5 and a step of 0.1 seconds, 1.0 moves to
    // 0.95 toward 0.6, while 0.62 would reach 0.57 and is held at 0.6. The target must lie between
    // 0 and 1, or the clamp's bounds would cross.
    return direction > 0 ? std::clamp(next, 0.0f, target) : std::clamp(next, target, 1.0f);
}

namespace {
EnemyHitState HitStateOf(const foundation::IHealth& health) {
    // An enemy is asked directly; any other kind of health pool gets its hit state from the
    // lookup.
    if (const auto* enemy = dynamic_cast<const world::Enemy*>(&health))
        return {enemy->IsInvulnerable().Value(), enemy->LastHitTime()};
    return EnemyHitStates::Of(health);
}
}  // namespace

void EnemyHealthBar::UpdateHealthView(float deltaTime) {
    HealthBar::UpdateHealthView(deltaTime);
    const foundation::IHealth* health = HealthOwner();
    if (!health)
        return;
    const EnemyHitState hit = HitStateOf(*health);
    // The shield follows the enemy's invulnerability while the bar is updated.
    if (engine::SceneObject* shield = _shield.TryGet(); shield && shield->IsActiveSelf() != hit.invulnerable)
        shield->SetActive(hit.invulnerable);
    engine::Image* trailing = _damageFillImage.TryGet();
    if (!trailing)
        return;
    // Each new hit renews the wait: with a delay of 0.2, hits at 10.0 and 10.1 hold the trailing
    // fill until 10.3. While the enemy is invulnerable the fill catches up without waiting.
    if (!hit.invulnerable && engine::Time::GameTime() < hit.lastHitTime + _damageFillDelay)
        return;
    trailing->SetFillAmount(StepTrailingFill(trailing->FillAmount(), Share(*health), _damageFillSpeed, deltaTime));
}

void PetHealthBar::Describe(engine::Fields& fields) {
    HealthBar::Describe(fields);
    fields.Optional("owner", _owner);
}

}  // namespace screens

/*
 * Shows currency amounts from the player record and keeps them in step with hub messages. A
 * CurrencyCounter either takes the new total at once or counts up to it over several system
 * updates, while its subclasses supply the record field and the subscriptions. The held value, not
 * the record, is where a count-up starts, so a counter that does not follow the record live can
 * keep the old amount until a reward arrives. KeysSlotsPanel draws the key count as pictures and
 * has no count-up.
 */
#include "screens/currency_counters.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/update/update_system_ext.h"
#include "foundation/util/string_cache.h"

namespace screens {

using foundation::Hub;
using foundation::PlayerProfile;

void CurrencyCounter::Describe(engine::Fields& fields) {
    fields.Optional("allocateDuration", _allocateDuration);
    fields.Optional("delayBeforeAnim", _delayBeforeAnim);
    fields.Optional("updateByDefault", _updateByDefault);
    fields.Optional("valueText", _valueText);
    fields.Method("ForceRefresh", this, &CurrencyCounter::ForceRefresh);
    // The duration is the divisor in OnSystemUpdate, so zero cannot be allowed.
    fields.Check(_allocateDuration > 0, "allocateDuration must be positive");
    fields.Check(_delayBeforeAnim >= 0, "delayBeforeAnim cannot be negative");
}

void CurrencyCounter::OnCreate() {
    SetValue(RecordValue());
    // The live subject is requested only if the counter follows the record and has not subscribed
    // to it before; the flag on the next line remembers that.
    SubscribeSubjects(_updateByDefault && !_liveSubscribed);
    _liveSubscribed = _liveSubscribed || _updateByDefault;
}

// Catches up with changes made while the counter was off. With updateByDefault unset, the old
// number stays until a refresh or count-up.
void CurrencyCounter::OnEnable() {
    if (_updateByDefault)
        SetValue(RecordValue());
}

void CurrencyCounter::SetValue(int64_t value) {
    _currentValue = value;
    if (engine::Text* text = _valueText.TryGet())
        text->SetText(foundation::StringCache::CachedString(value));
}

void CurrencyCounter::ForceRefresh() {
    if (_isAnimationPlaying)
        FinishAnimation();
    SetValue(RecordValue());
}

// A running count-up is closed first, which moves the held value to its end. If 100 is counting to
// 150 and 30 more arrives at 120, the new run goes from 150 to 180, so no reward is lost.
// Listeners hear AnimationComplete for the first run before the second begins.
void CurrencyCounter::AnimateValuesToProfile(int64_t added) {
    if (_isAnimationPlaying)
        FinishAnimation();
    _startCurrency = _currentValue;
    _endCurrency = _currentValue + added;
    _startTime = engine::Time::GameTime() + _delayBeforeAnim;
    _isAnimationPlaying = true;
    foundation::UpdateSystemExt::StartUpdate(this);
}

void CurrencyCounter::OnSystemUpdate(float /*deltaTime*/) {
    if (!_isAnimationPlaying)
        return;
    // During the initial wait this is negative and is clamped to 0 below, so the start value stays
    // on show. From 100 to 150 over 0.8 seconds, 0.3 seconds in gives a share of 0.375, or 18.75,
    // cut to 18 and shown as 118.
    const double t = (engine::Time::GameTime() - _startTime) / _allocateDuration;
    if (t >= 1) {
        // The last step lands on the end value itself: a fraction of a large amount in floating point would miss it.
        SetValue(_endCurrency);
        FinishAnimation();
        return;
    }
    const double share = std::clamp(t, 0.0, 1.0);
    const double span = static_cast<double>(_endCurrency - _startCurrency);
    SetValue(_startCurrency + static_cast<int64_t>(span * share));
}

// Only the held value moves to the end here; the text is left to the caller or the next update.
// Publishing comes last, so a listener that starts another count-up finds this one fully closed.
void CurrencyCounter::FinishAnimation() {
    foundation::UpdateSystemExt::StopUpdate(this);
    _isAnimationPlaying = false;
    _currentValue = _endCurrency;
    AnimationComplete.Publish();
}

int64_t SoftCurrencyPanel::RecordValue() const {
    return PlayerProfile::SoftCurrency();
}

void SoftCurrencyPanel::SubscribeSubjects(bool live) {
    Hub::ForceRefreshSoftCurrency.Subscribe(this, [this] { ForceRefresh(); });
    Hub::AnimateSoftCurrencyToProfile.Subscribe(this, [this](int64_t added) { AnimateValuesToProfile(added); });
    // The live subject carries the new total, whereas the animate subject above carries only the
    // amount added.
    if (live)
        Hub::SoftCurrencyChanged.Subscribe(this, [this](int64_t value) { SetValue(value); });
}

int64_t ZuvadarPanel::RecordValue() const {
    return PlayerProfile::Zuvadar();
}

void ZuvadarPanel::SubscribeSubjects(bool live) {
    Hub::ForceRefreshZuvadar.Subscribe(this, [this] { ForceRefresh(); });
    Hub::AnimateZuvadarToProfile.Subscribe(this, [this](int64_t added) { AnimateValuesToProfile(added); });
    if (live)
        Hub::ZuvadarChanged.Subscribe(this, [this](int64_t value) { SetValue(value); });
}

int64_t KeysPanel::RecordValue() const {
    return PlayerProfile::Keys();
}

void KeysPanel::SubscribeSubjects(bool live) {
    Hub::ForceRefreshKeys.Subscribe(this, [this] { ForceRefresh(); });
    Hub::AnimateKeysToProfile.Subscribe(this, [this](int64_t added) { AnimateValuesToProfile(added); });
    if (live)
        Hub::KeysChanged.Subscribe(this, [this](int32_t value) { SetValue(value); });
    // Heard whether or not the counter is live. Closing the shop activates the object again.
    Hub::TogglePetShop.Subscribe(this, [this](bool open) { Owner().SetActive(!open); });
}

void KeysSlotsPanel::Describe(engine::Fields& fields) {
    fields.Optional("disableEmptyItems", _disableEmptyItems);
    fields.Optional("keyOnSprite", _keyOnSprite);
    fields.Optional("keyOffSprite", _keyOffSprite);
    fields.Optional("keyImages", _keyImages);
}

void KeysSlotsPanel::OnCreate() {
    Hub::KeysChanged.Subscribe(this, [this](int32_t keys) { UpdateView(keys); });
}

// Draws the present count on enabling, because the subscription only reports later changes.
void KeysSlotsPanel::OnEnable() {
    UpdateView(PlayerProfile::Keys());
}

void KeysSlotsPanel::UpdateView(int32_t keys) {
    for (size_t i = 0; i < _keyImages.size(); ++i) {
        engine::Image* image = _keyImages[i].TryGet();
        if (!image)
            continue;
        // The index is cast to a signed type so that a negative count lights nothing; compared as
        // unsigned, it would light every slot. With 2 keys and 3 pictures, slots 0 and 1 are owned
        // and slot 2 is not, and keys beyond the last picture have no effect.
        const bool owned = static_cast<int64_t>(i) < keys;
        if (_disableEmptyItems)
            image->Owner().SetActive(owned);
        else
            image->SetSprite(owned ? _keyOnSprite : _keyOffSprite);
    }
}

}  // namespace screens

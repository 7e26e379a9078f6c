// The counters of soft currency, Zuvadar and keys that stand on the lobby, the in-level display and the popups, and
// the row of key pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "foundation/update/updatable.h"

namespace screens {

/// A whole number read from the player record that follows the record live or counts up to a new total after a
/// reward has flown to it. The three currencies differ only in the record field and the hub subjects they hear.
class CurrencyCounter : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// Holds and shows `value`.
    void SetValue(int64_t value);
    /// Finishes a running count-up, then shows the record's value.
    void ForceRefresh();
    /// Counts up from the held value to the held value + `added`, after a short wait.
    void AnimateValuesToProfile(int64_t added);
    void OnSystemUpdate(float deltaTime) override;

    int64_t CurrentValue() const { return _currentValue; }
    bool IsAnimationPlaying() const { return _isAnimationPlaying; }
    /// Raised once at the end of every count-up, however it ended.
    engine::Subject<> AnimationComplete;

protected:
    /// The record's value of this currency.
    virtual int64_t RecordValue() const = 0;
    /// Subscribes the refresh and count-up subjects, and the live subject when `live` is set.
    virtual void SubscribeSubjects(bool live) = 0;

    void OnCreate() override;
    void OnEnable() override;

private:
    void FinishAnimation();

    float _allocateDuration = 0.8f;
    float _delayBeforeAnim = 0.4f;
    bool _updateByDefault = true;
    engine::Ref<engine::Text> _valueText;

    int64_t _currentValue = 0;
    bool _isAnimationPlaying = false;
    double _startTime = 0;
    int64_t _startCurrency = 0;
    int64_t _endCurrency = 0;
    bool _liveSubscribed = false;
};

/// The soft-currency (coins) counter.
class SoftCurrencyPanel final : public CurrencyCounter {
protected:
    int64_t RecordValue() const override;
    void SubscribeSubjects(bool live) override;
};

/// The Zuvadar counter.
class ZuvadarPanel final : public CurrencyCounter {
protected:
    int64_t RecordValue() const override;
    void SubscribeSubjects(bool live) override;
};

/// The keys counter; it steps aside while the pet shop is open.
class KeysPanel final : public CurrencyCounter {
protected:
    int64_t RecordValue() const override;
    void SubscribeSubjects(bool live) override;
};

/// The key count as a row of key pictures: owned keys lit, missing ones greyed or hidden.
class KeysSlotsPanel final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void UpdateView(int32_t keys);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    bool _disableEmptyItems = false;
    std::string _keyOnSprite;
    std::string _keyOffSprite;
    std::vector<engine::Ref<engine::Image>> _keyImages;
};

}  // namespace screens

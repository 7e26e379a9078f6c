// The needle of the scores stage: it swings to and fro over a dial of multiplier zones until the player stops it.
#pragma once

#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/update/updatable.h"

namespace screens {

/// How fast the needle travels and the multiplier of each zone of the dial, in dial order.
class DynamicMultiplierConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    /// Dial travel per second over the whole dial.
    float Speed() const { return _speed; }
    const std::vector<float>& Multipliers() const { return _multipliers; }

private:
    float _speed = 1;
    std::vector<float> _multipliers;
};

/// The needle over the dial: a value from 0 to 1 that bounces between the ends while the view plays, turns the
/// needle between two angles and picks the zone it stands in.
class DynamicMultiplierView final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// Shows the view and starts the needle again from the dial's start.
    void Show();
    void Hide();
    void Restart();
    /// Sets the needle going; only while the view is active.
    void Play();
    void Pause();
    /// The multiplier of the first zone whose upper limit the needle has not passed; the last one past them all.
    float GetCurrentMultiplier() const;
    void SetMultipliersTexts();
    /// Turns the needle to the current value.
    void DisplayValue();

    float CurrentValue() const { return _currentValue; }
    void OnSystemUpdate(float deltaTime) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    engine::Ref<DynamicMultiplierConfig> _config;
    std::vector<float> _multipliersLimits;
    std::vector<engine::Ref<engine::Text>> _multipliersTexts;
    std::string _multiplierFormat = "<size=65>x</size>{0}";
    engine::Ref<engine::RectTransform> _pointer;
    float _minAngle = 0;  // degrees about the needle's z axis at dial value 0
    float _maxAngle = 0;  // and at 1
    float _currentValue = 0;
    float _currentVelocity = 0;
};

}  // namespace screens

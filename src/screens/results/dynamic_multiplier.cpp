/*
 * Moves a value back and forth between 0 and 1 and reads a multiplier off it. Restart sets the
 * value and velocity, Play registers for updates, and each OnSystemUpdate advances the value and
 * turns the pointer to match. GetCurrentMultiplier compares that same value with the zone limits,
 * so needle and result agree. Limits and multipliers are paired by index.
 */
#include "screens/results/dynamic_multiplier.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "foundation/update/update_system_ext.h"

namespace screens {

namespace {
/// A multiplier as its zone's label shows it: at most two decimals, without trailing zeros ("2", "2.5", "1.25").
std::string ShortNumber(float value) {
    // Two fixed decimals guarantee a point at which the trimming of zeros stops: 10 becomes
    // "10.00", then "10.", then "10", and keeps its own zero.
    std::string text = fmt::format("{:.2f}", value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}
}  // namespace

void DynamicMultiplierConfig::Describe(engine::Fields& fields) {
    fields.Optional("speed", _speed);
    fields.Required("multipliers", _multipliers);
    fields.Check(_speed > 0, "speed must be positive");
    fields.Check(!_multipliers.empty(), "multipliers must list at least one zone");
}

void DynamicMultiplierView::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    fields.Required("multipliersLimits", _multipliersLimits);
    fields.Optional("multipliersTexts", _multipliersTexts);
    fields.Optional("multiplierFormat", _multiplierFormat);
    fields.Required("pointer", _pointer);
    fields.Optional("minAngle", _minAngle);
    fields.Optional("maxAngle", _maxAngle);
    fields.Check(!_config || _multipliersLimits.size() == _config->Multipliers().size(),
                 "multipliersLimits must give one upper limit for each multiplier of the config");
    // GetCurrentMultiplier takes the first limit that fits, so a smaller limit after a larger one
    // could never be reached.
    fields.Check(std::is_sorted(_multipliersLimits.begin(), _multipliersLimits.end()), "multipliersLimits must ascend");
    fields.Check(!_config || _multipliersTexts.size() <= _config->Multipliers().size(),
                 "multipliersTexts may not outnumber the multipliers");
}

void DynamicMultiplierView::OnCreate() {
    SetMultipliersTexts();
}

void DynamicMultiplierView::OnDisable() {
    Pause();
}

void DynamicMultiplierView::SetMultipliersTexts() {
    const std::vector<float>& multipliers = _config->Multipliers();
    for (size_t i = 0; i < _multipliersTexts.size() && i < multipliers.size(); ++i) {
        if (engine::Text* text = _multipliersTexts[i].TryGet())
            text->SetText(fmt::format(fmt::runtime(_multiplierFormat), ShortNumber(multipliers[i])));
    }
}

void DynamicMultiplierView::Show() {
    // Activation comes first because Play, at the end of Restart, does nothing while the object is
    // inactive.
    Owner().SetActive(true);
    Restart();
}

void DynamicMultiplierView::Hide() {
    Owner().SetActive(false);
}

void DynamicMultiplierView::Restart() {
    _currentValue = 0;
    _currentVelocity = _config->Speed();
    DisplayValue();
    Play();
}

void DynamicMultiplierView::Play() {
    if (Owner().IsActiveInHierarchy())
        foundation::UpdateSystemExt::StartUpdate(this);
}

// Value and velocity stay as they are, so the multiplier can be read where the needle stopped and
// Play goes on in the same direction.
void DynamicMultiplierView::Pause() {
    foundation::UpdateSystemExt::StopUpdate(this);
}

void DynamicMultiplierView::OnSystemUpdate(float deltaTime) {
    // The clamp lands exactly on an end and drops the overshoot: from 0.9 at speed 1, a frame of
    // 0.3 seconds gives 1, and the next frame moves back.
    _currentValue = std::clamp(_currentValue + _currentVelocity * deltaTime, 0.0f, 1.0f);
    if (_currentValue <= 0)
        _currentVelocity = _config->Speed();
    else if (_currentValue >= 1)
        _currentVelocity = -_config->Speed();
    DisplayValue();
}

void DynamicMultiplierView::DisplayValue() {
    engine::SceneObject& needle = _pointer->Owner();
    engine::Vec3 euler = needle.LocalEulerAngles();
    // Linear between the two angles, which may run either way: from 90 to -90, a value of 0.25
    // gives 45.
    euler.z = _minAngle + (_maxAngle - _minAngle) * _currentValue;
    needle.SetLocalEulerAngles(euler);
}

float DynamicMultiplierView::GetCurrentMultiplier() const {
    const std::vector<float>& multipliers = _config->Multipliers();
    for (size_t i = 0; i < _multipliersLimits.size() && i < multipliers.size(); ++i) {
        // A limit belongs to its own zone: with limits 0.2 and 0.6, a value of 0.2 takes the first
        // multiplier and 0.21 the second.
        if (_currentValue <= _multipliersLimits[i])
            return multipliers[i];
    }
    return multipliers.back();
}

}  // namespace screens

// What the VIP widgets count: the days of VIP left, and the time left of the trial offer's window.
#pragma once

#include <cstdint>
#include <string>

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace store {

class VipManager;

/// The whole days of VIP left, rounded up (0 without VIP), written into a format about once a second.
class VipDaysTimer final : public engine::Component {
public:
    static constexpr float kRefreshSeconds = 1;

    void Describe(engine::Fields& fields) override;
    void UpdateTime();
    /// Days a remaining time counts as: any part of a day counts whole.
    static int64_t DaysOf(int64_t remainingSeconds);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::Text> _text;
    std::string _format = "{0}";
    engine::Ref<VipManager> _vipManager;
    float _updateTimer = 0;
};

/// The time left of the VIP trial offer's window, every frame ("hh':'mm':'ss"); zero until the VIP manager is
/// initialised.
class VipTrialOfferTimer final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void UpdateTime();

protected:
    void OnCreate() override;
    void OnUpdate() override { UpdateTime(); }

private:
    engine::Ref<engine::Text> _text;
    std::string _format = "hh':'mm':'ss";
    engine::Ref<VipManager> _vipManager;
};

/// The VIP mark beside a subscriber's plans: the days counter, or a plain tag.
class VipIndicatorPanel final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void ShowTimer();
    void ShowTag();

protected:
    void OnEnable() override { ShowTimer(); }

private:
    engine::Ref<VipDaysTimer> _timer;
    engine::Ref<engine::SceneObject> _tag;
};

}  // namespace store

// A fresh engine with the tween step installed, and a float to tween.
#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/engine_fixture.h"
#include "engine/tween/tweens.h"

namespace engine::testing {

class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweens::Reset();
        Tweens::Install();
    }
    void TearDown() override {
        Tweens::Reset();
        EngineTest::TearDown();
    }

    /// A linear tween of `value` from its value at the start to `end`.
    TweenHandle Linear(float& value, float end, float duration, const Object* target = nullptr) {
        return Tweens::To<float>(
                   target, [&value] { return value; }, [&value](const float& v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    /// Values of `value` after each of `frames` frames of `delta` seconds.
    static std::vector<float> Sample(const float& value, int frames, float delta) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1, delta);
            seen.push_back(value);
        }
        return seen;
    }
};

}  // namespace engine::testing

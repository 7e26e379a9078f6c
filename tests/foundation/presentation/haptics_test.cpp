// The vibration facade: each kind reaches the device, and nothing does while vibration is switched off.
#include "foundation/presentation/haptics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/local/local_haptics.h"

namespace foundation {
namespace {

// Calls each facade operation in the table twice, with vibration on and then off, and compares
// what a recording local device wrote in its journal. The device pointer and the off switch are
// static state of the facade, so the test puts both back at the end.
TEST(HapticsTest, EveryKindReachesTheDeviceUnlessVibrationIsOff) {
    platform::LocalHaptics device;
    Haptics::SetDevice(&device);
    struct Case {
        void (*operation)();
        const char* expected;
    };
    const Case cases[] = {
        {&Haptics::Selection, "haptic Selection"}, {&Haptics::Success, "haptic Success"},
        {&Haptics::Warning, "haptic Warning"},     {&Haptics::Failure, "haptic Failure"},
        {&Haptics::Light, "haptic LightImpact"},   {&Haptics::Medium, "haptic MediumImpact"},
        {&Haptics::Heavy, "haptic HeavyImpact"},   {&Haptics::Vibrate, "vibrate"},
        {&Haptics::Default, "default vibrate"},
    };
    for (const Case& c : cases) {
        // Emptied before both halves, so each expectation sees only the call just made.
        device.Journal.clear();
        Haptics::IsDisabled = false;
        c.operation();
        EXPECT_EQ(device.Journal, std::vector<std::string>{c.expected});
        device.Journal.clear();
        Haptics::IsDisabled = true;
        c.operation();
        EXPECT_TRUE(device.Journal.empty()) << c.expected << " reached the device while vibration is off";
    }
    Haptics::IsDisabled = false;
    // The device is a local of this test; a pointer left in the facade would dangle after the
    // return.
    Haptics::SetDevice(nullptr);
}

}  // namespace
}  // namespace foundation

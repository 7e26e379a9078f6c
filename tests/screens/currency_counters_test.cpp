// The currency counters: count-ups that wait, rise and end exactly on their total, cut-short count-ups, live and
// refresh-only counters, and the keys counter beside the pet shop.
#include "screens/currency_counters.h"

#include <gtest/gtest.h>

#include "screens_fixture.h"

namespace screens {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;
using foundation::testing::SetField;

class CurrencyCountersTest : public testing::ScreensTest {
protected:
    template <class T>
    T& Counter(bool live) {
        // The object is built inactive so that the text and the live flag are set before the
        // counter is first enabled; a live counter reads the record when it is enabled.
        engine::SceneObject& object = Inactive("Counter");
        // Remembers the text of the newest counter, which is the one Shown reads.
        _text = &object.AddComponent<engine::Text>();
        T& counter = object.AddComponent<T>();
        SetField(counter, "valueText", engine::Ref<engine::Text>(_text));
        SetField(counter, "updateByDefault", live);
        counter.AnimationComplete.Subscribe(nullptr, [this] { ++completions; });
        object.SetActive(true);
        return counter;
    }
    std::string Shown() const { return _text->GetText(); }

    int completions = 0;

private:
    engine::Text* _text = nullptr;
};

TEST_F(CurrencyCountersTest, CountUpsWaitRiseAndEndExactlyOnTheirTotal) {
    struct Case {
        int64_t start;
        std::vector<int64_t> added;  // count-ups published back to back
        int64_t end;
    };
    // (1 << 24) + 1 is the first whole number a float cannot hold, and 5'123'456'789 does not fit
    // in 32 bits, so a count-up that ended on a float or a 32-bit value would show another total.
    const Case cases[] = {
        {1000, {500}, 1500},
        {1000, {100, 100}, 1200},  // the second starts from the first one's end
        {0, {(int64_t{1} << 24) + 1}, (int64_t{1} << 24) + 1},
        {5'000'000'000, {123'456'789}, 5'123'456'789},
    };
    for (const Case& c : cases) {
        SetUp();
        PlayerProfile::SetSoftCurrency(c.start);
        SoftCurrencyPanel& counter = Counter<SoftCurrencyPanel>(false);
        // No frame runs between the publications, so a second count-up cuts the first short. The
        // first still reports its completion, hence two completions for {100, 100}.
        for (int64_t added : c.added)
            Hub::AnimateSoftCurrencyToProfile.Publish(added);
        RunFrames(18);  // 0.3 s: still waiting
        // While it waits a count-up shows its start: the end of the one it cut short.
        EXPECT_EQ(Shown(), std::to_string(c.end - c.added.back()));
        RunFrames(30);  // 0.8 s: well inside the rise
        // For {100, 100} the value must lie strictly between 1100 and 1200 here.
        EXPECT_GT(counter.CurrentValue(), c.end - static_cast<int64_t>(c.added.back()));
        EXPECT_LT(counter.CurrentValue(), c.end);
        RunFrames(30);
        EXPECT_EQ(Shown(), std::to_string(c.end)) << c.start;
        EXPECT_FALSE(counter.IsAnimationPlaying());
        EXPECT_EQ(completions, static_cast<int>(c.added.size())) << "one completion per count-up";
        TearDown();
        // This counter belongs to the derived fixture and TearDown does not clear it, so it is
        // zeroed by hand.
        completions = 0;
    }
}

TEST_F(CurrencyCountersTest, ARefreshEndsACountUpAtOnceWithTheRecordsValue) {
    PlayerProfile::SetZuvadar(40);
    ZuvadarPanel& counter = Counter<ZuvadarPanel>(false);
    Hub::AnimateZuvadarToProfile.Publish(60);
    RunFrames(40);
    // The count-up was heading for 40 + 60 = 100. Changing the record to 70 does not move this
    // counter, which is not live; the refresh does, and the record's value wins over the
    // count-up's total.
    PlayerProfile::SetZuvadar(70);
    Hub::ForceRefreshZuvadar.Publish();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(counter.IsAnimationPlaying());
    EXPECT_EQ(Shown(), "70");
    RunFrames(60);
    EXPECT_EQ(Shown(), "70") << "nothing runs on after the refresh";
}

TEST_F(CurrencyCountersTest, OnlyLiveCountersFollowTheRecordAndReReadWhenEnabled) {
    for (bool live : {true, false}) {
        SetUp();
        SoftCurrencyPanel& counter = Counter<SoftCurrencyPanel>(live);
        PlayerProfile::SetSoftCurrency(300);
        EXPECT_EQ(Shown(), live ? "300" : "0");
        counter.Owner().SetActive(false);
        PlayerProfile::SetSoftCurrency(0);
        // While the counter is off, 5 is put on it and then 450 in the record. Once enabled, a
        // live counter reads the record again and shows 450; the other keeps its 5.
        counter.SetValue(5);
        PlayerProfile::SetSoftCurrency(450);
        counter.Owner().SetActive(true);
        EXPECT_EQ(Shown(), live ? "450" : "5");
        Hub::ForceRefreshSoftCurrency.Publish();
        EXPECT_EQ(Shown(), "450") << "every counter obeys the refresh";
        TearDown();
    }
}

TEST_F(CurrencyCountersTest, KeysStepAsideForThePetShopAndReReadOnReturn) {
    PlayerProfile::SetKeys(2);
    KeysPanel& counter = Counter<KeysPanel>(true);
    Hub::TogglePetShop.Publish(true);
    EXPECT_FALSE(counter.Owner().IsActiveSelf());
    PlayerProfile::SetKeys(3);
    // The counter has switched its own object off by now, so it has to hear this notice while
    // inactive, or it would stay hidden. The 3 set meanwhile shows because the counter reads the
    // record again on its return.
    Hub::TogglePetShop.Publish(false);
    EXPECT_TRUE(counter.Owner().IsActiveSelf());
    EXPECT_EQ(Shown(), "3");
}

TEST_F(CurrencyCountersTest, KeySlotsLightOwnedKeysAndHideOrGreyTheRest) {
    struct Case {
        bool disableEmpty;
        int32_t keys;
        std::vector<bool> active;
        std::vector<std::string> sprites;
    };
    // Five keys light the three slots there are. With disableEmpty the panel hides the empty slots
    // and sets no sprites, so even the slots of owned keys keep an empty sprite name.
    const Case cases[] = {
        {false, 5, {true, true, true}, {"on", "on", "on"}},
        {false, 1, {true, true, true}, {"on", "off", "off"}},
        {true, 0, {false, false, false}, {"", "", ""}},
        {true, 2, {true, true, false}, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SetUp();
        PlayerProfile::SetKeys(c.keys);
        engine::SceneObject& row = Inactive("Slots");
        std::vector<engine::Ref<engine::Image>> images;
        for (int i = 0; i < 3; ++i)
            images.emplace_back(&row.CreateChild("Slot").AddComponent<engine::Image>());
        KeysSlotsPanel& panel = row.AddComponent<KeysSlotsPanel>();
        SetField(panel, "keyImages", images);
        SetField(panel, "disableEmptyItems", c.disableEmpty);
        SetField(panel, "keyOnSprite", std::string("on"));
        SetField(panel, "keyOffSprite", std::string("off"));
        // Activated last, once the images, sprites and mode are set and the keys are in the
        // record.
        row.SetActive(true);
        for (size_t i = 0; i < images.size(); ++i) {
            EXPECT_EQ(images[i]->Owner().IsActiveSelf(), c.active[i]) << c.keys << " slot " << i;
            EXPECT_EQ(images[i]->SpriteName(), c.sprites[i]) << c.keys << " slot " << i;
        }
        TearDown();
    }
}

}  // namespace
}  // namespace screens

// The skin shop as a player reaches it: the lobby's button opens it on a starting hand, coins buy a random skin that
// is put on at once, the window closes back to the lobby, and the next level's hand wears the skin.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/render_components.h"
#include "foundation/data/skin_config.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/skins_manager.h"
#include "game_fixture.h"
#include "gameplay/hands/hand_skin_changer.h"
#include "player_rig.h"

namespace play::testing {
namespace {

using foundation::PlayerProfile;

class SkinShopPlayTest : public GameTest {};

TEST_F(SkinShopPlayTest, CoinsBuyASkinInTheShopAndTheNextLevelsHandWearsIt) {
    StartOnTheSecondLevel();
    Run("lobby");
    Run("wait 1");
    ASSERT_TRUE(Pressable("SkinShopButton"));
    EXPECT_FALSE(Find("ScreensCanvas/Lobby/Root/SkinShopButton/Badge").IsActiveSelf()) << "no coins yet";
    PlayerProfile::SetSoftCurrency(1000);
    EXPECT_TRUE(Find("ScreensCanvas/Lobby/Root/SkinShopButton/Badge").IsActiveSelf());

    Run("tap SkinShopButton");
    Run("wait 0.5");
    EXPECT_TRUE(TextVisible("SKINS"));
    EXPECT_FALSE(Pressable("SkinShopButton")) << "the lobby hides behind the window";
    Run("tap Unlock");
    Run("wait 1");
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 750) << "the first skin of a starting hand";
    auto skins = foundation::SkinsManager::Instance();
    const auto worn = skins->GetSelectedSkinConfig("LightHand");
    ASSERT_TRUE(worn);
    EXPECT_NE(worn->Id(), "LightHand_Default") << "the new skin is put on at once";

    Run("tap Close");
    Run("wait 1");
    // Leaving the shop may bring an interstitial, which the player closes.
    Run("lobby");
    EXPECT_TRUE(Pressable("SkinShopButton")) << "back in the lobby";
    Run("tap 0.5 0.45");
    Run("wait 3");
    ASSERT_FALSE(Pressable("SkinShopButton")) << "the level started";
    const auto material = engine::RefCast<foundation::HandSkinConfig>(worn)->Material();
    const auto gloves = WornGloves();
    EXPECT_NE(std::find(gloves.begin(), gloves.end(), material.TryGet()), gloves.end())
        << "the hand wears the skin bought";
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace play::testing

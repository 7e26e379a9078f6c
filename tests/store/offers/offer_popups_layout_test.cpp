// The six offer popups in the real game scene: every text readable and inside the view, every button large enough,
// and each frame clear of the banner's strip; VIP's offer in each state of the plans held.
// SCRAPSTORM_SCREENS_SHOTS=DIR keeps a picture of each.
#include <gtest/gtest.h>

#include <string>

#include "foundation/profile/player_profile.h"
#include "foundation/ui/ui_manager.h"
#include "screens/screens_layout_fixture.h"

namespace store {
namespace {

using foundation::EVipOfferPopupPlacement;
using foundation::PopupNames;
using foundation::UIManager;

constexpr float kBannerZone = 300;  // canvas units at the bottom of the view the banner's strip may take

class OfferPopupsLayoutTest : public screens::testing::ScreensLayoutTest {
protected:
    /// Shows the popup over the lobby, checks it and keeps its picture, then closes it.
    void Check(const std::string& name, const std::string& shot) {
        UIManager& ui = *UIManager::Instance();
        if (name == PopupNames::VipOfferPopup)
            ui.ShowVipOfferPopup(EVipOfferPopupPlacement::IAPShop, nullptr, nullptr);
        else
            ui.ShowPopup(name, nullptr);
        Run("wait 0.5");
        const engine::SceneObject& popup = ui.GetPopup(name)->Owner();
        ASSERT_TRUE(popup.IsActiveInHierarchy()) << name;
        Shot(shot);
        ExpectReadableAndInView(popup);
        const engine::SceneObject* frame = popup.Find("Frame");
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_GE(RectOf(*frame).y + screens::testing::kSlack, kBannerZone) << name;
        ui.HidePopup(name);
    }
};

TEST_F(OfferPopupsLayoutTest, EveryPopupIsReadableAndClearOfTheBanner) {
    Run("wait 3");  // the store is ready and the prices are the store's
    for (const char* name : {PopupNames::VipTrialOfferPopup, PopupNames::VipTermsPopup, PopupNames::NoAdsOfferPopup,
                             PopupNames::NoAdsInfoPopup, PopupNames::VipDailyRewardsPopup})
        Check(name, name);
    for (const char* held : {"", "vip_week", "vip_month"}) {
        foundation::PlayerProfile::Entitlements().clear();
        if (*held)
            foundation::PlayerProfile::Entitlements().insert(held);
        Check(PopupNames::VipOfferPopup, std::string("VipOfferPopup_") + (*held ? held : "none"));
    }
}

}  // namespace
}  // namespace store

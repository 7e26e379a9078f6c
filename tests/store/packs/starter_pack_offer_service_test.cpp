// The starter-pack offer's service over the game's two pack products: which pack the record owns, and the level
// starts it counts between two offers.
#include <gtest/gtest.h>

#include <memory>

#include "content_fixture.h"
#include "engine/content/content.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "store/packs/starter_pack_offer_service.h"

namespace store {
namespace {

using foundation::PlayerProfile;

// Runs a StarterPackOfferService component in a small scene and checks its two answers: how many
// level starts remain before the next offer, and which pack the player owns. The tests drive it
// from outside, publishing Hub::LevelStarted for the countdown and editing
// PlayerProfile::Entitlements() for ownership, then read the result through the service's getters.
// The profile is static state that outlives a test, so it is reset on both sides of each one. The
// service pointer is good only while the scene stands, from SetUp to TearDown.
class StarterPackOfferServiceTest : public testing_support::GameContentTest {
protected:
    void SetUp() override {
        GameContentTest::SetUp();
        PlayerProfile::Reset();
        _scene = std::make_unique<engine::Scene>("Packs");
        _scene->ActivateRoots();
        service = &_scene->CreateObject("StarterPackOfferService").AddComponent<StarterPackOfferService>();
        using engine::Content;
        // The ownership test takes the entitlement ids from these two products through the
        // service, so both fields must be filled before it runs.
        foundation::testing::SetField(*service, "starterPackNoAdsProduct",
                                      Content::Load<ProductConfig>("config/store/products/starter_pack_pro"));
        foundation::testing::SetField(*service, "starterPackZuvadarProduct",
                                      Content::Load<ProductConfig>("config/store/products/starter_pack"));
    }
    void TearDown() override {
        // The scene goes first, so the service is gone before the profile and the base fixture's
        // content are taken down.
        _scene.reset();
        PlayerProfile::Reset();
        GameContentTest::TearDown();
    }

    StarterPackOfferService* service = nullptr;

private:
    std::unique_ptr<engine::Scene> _scene;
};

TEST_F(StarterPackOfferServiceTest, CountsLevelStartsDownPastZeroUntilAPackIsOffered) {
    EXPECT_EQ(service->LeftRoundsToShow(), 0) << "a pack may be offered at the first lobby of a run";
    foundation::Hub::LevelStarted.Publish();
    foundation::Hub::LevelStarted.Publish();
    // Two starts from 0 give -2: the count is not held at zero, and only the reset below lifts it
    // back to 5.
    EXPECT_EQ(service->LeftRoundsToShow(), -2);
    service->ResetRoundsToShow();
    EXPECT_EQ(service->LeftRoundsToShow(), 5);
    for (int level = 0; level < 5; ++level)
        foundation::Hub::LevelStarted.Publish();
    EXPECT_EQ(service->LeftRoundsToShow(), 0);
}

TEST_F(StarterPackOfferServiceTest, OwnsAPackOnlyByItsOwnEntitlement) {
    EXPECT_FALSE(service->HasAnyStarterPack());
    // Other products the player owns are no starter pack.
    PlayerProfile::Entitlements().insert("no_ads");
    EXPECT_FALSE(service->HasAnyStarterPack());
    PlayerProfile::Entitlements().insert(service->StarterPackZuvadarProduct()->Id());
    EXPECT_TRUE(service->HasStarterPackZuvadar());
    EXPECT_FALSE(service->HasStarterPackNoAds());
    EXPECT_TRUE(service->HasAnyStarterPack());
    // Without this clear the Zuvadar entitlement from above would remain, and the check that only
    // the no-ads pack is owned would fail.
    PlayerProfile::Entitlements().clear();
    PlayerProfile::Entitlements().insert(service->StarterPackNoAdsProduct()->Id());
    EXPECT_TRUE(service->HasStarterPackNoAds());
    EXPECT_FALSE(service->HasStarterPackZuvadar());
    EXPECT_TRUE(service->HasAnyStarterPack());
}

}  // namespace
}  // namespace store

// The queue of reward popups over the game's own popup templates, in a small scene: a canvas with the counters the
// flights land on, the pools they fly from, and the hands, pets and skins the item popups look up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/assembly.h"
#include "engine/content/content.h"
#include "engine/engine.h"
#include "engine/engine_fixture.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/pooling/generic_pooler.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/pets_manager.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/skins_manager.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/update/update_system.h"
#include "metagame/rewards/popups/rewards_displayer.h"
#include "test_paths.h"

namespace metagame::testing {

class RewardPopupsTest : public engine::testing::EngineTest {
protected:
    static constexpr int kFlightFrames = 90;  // 1.5 s: every burst of the popups has landed by then
    static constexpr int kSeenFrames = 30;    // 0.5 s: past every popup's take delay

    void SetUp() override {
        EngineTest::SetUp();
        foundation::PlayerProfile::Reset();
        foundation::Hub::ClearSubscribers();
        engine::Engine::Install({SCRAPSTORM_CONTENT_DIR, false});
        app::RegisterGameLayers(services);
        foundation::UpdateSystem::Reset();
        foundation::UpdateSystem::Init();
        using foundation::Hub;
        Hub::AnimateSoftCurrencyToProfile.Subscribe(nullptr,
                                                    [this](const int64_t& amount) { coinsAnimated.push_back(amount); });
        Hub::AnimateZuvadarToProfile.Subscribe(nullptr,
                                               [this](const int64_t& amount) { zuvadarAnimated.push_back(amount); });
        Hub::AnimateKeysToProfile.Subscribe(nullptr, [this](const int64_t& amount) { keysAnimated.push_back(amount); });
        Hub::ShowRewardedVideo.Subscribe(nullptr, [this](const foundation::RewardedVideoAdRequest& request) {
            video = request;
            ++videoRequests;
        });
    }
    void TearDown() override {
        foundation::UpdateSystem::Reset();
        app::ReleaseGameLayers();
        engine::Engine::Shutdown();
        foundation::Hub::ClearSubscribers();
        foundation::PlayerProfile::Reset();
        EngineTest::TearDown();
    }

    /// The displayer with the six popups of the game's content.
    RewardsDisplayer& Displayer() {
        using engine::Content;
        using foundation::testing::SetField;
        // The persistent scene is one of the loaded ones, where the managers are looked up.
        engine::Scene& scene = engine::Scenes::Persistent();

        engine::SceneObject& managers = scene.CreateObject("Managers");
        managers.SetActive(false);
        managers.CreateChild("GenericPooler").AddComponent<foundation::GenericPooler>();
        auto& autoPooler = managers.CreateChild("AutoPooler").AddComponent<foundation::AutoPooler>();
        SetField(autoPooler, "audioObjectPrefab", Content::LoadTemplate("audio_object"));
        auto& hands = managers.CreateChild("HandsManager").AddComponent<foundation::HandsManager>();
        SetField(hands, "handsList", Content::Load<foundation::HandConfigList>("config/hand_config_list"));
        SetField(hands, "defaultLeftHand", Content::Load<foundation::HandConfig>("config/hands/light_hand"));
        SetField(hands, "defaultRightHand", Content::Load<foundation::HandConfig>("config/hands/water_hand"));
        auto& pets = managers.CreateChild("PetsManager").AddComponent<foundation::PetsManager>();
        SetField(pets, "petsList", Content::Load<foundation::PetConfigList>("config/pet_config_list"));
        auto& skins = managers.CreateChild("SkinsManager").AddComponent<foundation::SkinsManager>();
        SetField(skins, "skinConfigLists",
                 std::vector<engine::Ref<foundation::SkinConfigList>>{
                     Content::Load<foundation::SkinConfigList>("config/skins/fire_hand/list")});
        managers.SetActive(true);

        engine::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.SetActive(false);
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& flying = canvas.CreateChild("FlyingCoins");
        flying.AddComponent<engine::RectTransform>();
        auto& references = canvas.AddComponent<foundation::UIReferences>();
        SetField(references, "rootCavas", engine::Ref<engine::SceneObject>(&canvas));
        SetField(references, "flightCoinFxRoot", engine::Ref<engine::SceneObject>(&flying));
        for (const char* counter : {"coinsDestination", "zuvadarDestination", "keysDestination"}) {
            engine::SceneObject& destination = canvas.CreateChild(counter);
            destination.AddComponent<engine::RectTransform>().SetAnchoredPosition({0, 900});
            SetField(references, counter, engine::Ref<engine::SceneObject>(&destination));
        }

        engine::SceneObject& popups = canvas.CreateChild("RewardPopups");
        popups.AddComponent<engine::RectTransform>();
        soft = &Popup<SoftCurrencyRewardPopup>(popups, "soft_currency");
        zuvadar = &Popup<ZuvadarRewardPopup>(popups, "zuvadar");
        keys = &Popup<KeysRewardPopup>(popups, "keys");
        skin = &Popup<SkinRewardPopup>(popups, "skin");
        hand = &Popup<HandRewardPopup>(popups, "hand");
        pet = &Popup<PetRewardPopup>(popups, "pet");
        auto& displayer = popups.AddComponent<RewardsDisplayer>();
        SetField(displayer, "softCurrencyRewardPopup", engine::Ref<SoftCurrencyRewardPopup>(soft));
        SetField(displayer, "zuvadarRewardPopup", engine::Ref<ZuvadarRewardPopup>(zuvadar));
        SetField(displayer, "keysRewardsPopup", engine::Ref<KeysRewardPopup>(keys));
        SetField(displayer, "skinRewardPopup", engine::Ref<SkinRewardPopup>(skin));
        SetField(displayer, "handRewardPopup", engine::Ref<HandRewardPopup>(hand));
        SetField(displayer, "petRewardPopup", engine::Ref<PetRewardPopup>(pet));
        canvas.SetActive(true);
        return displayer;
    }

    /// A request whose collect action notes the multiplier it was given under `name`.
    foundation::RewardShowRequest Request(foundation::RewardType type, int32_t amount, const std::string& name,
                                          const std::string& id = {}) {
        foundation::RewardShowRequest request;
        request.Type = type;
        request.Amount = amount;
        request.Id = id;
        request.OnCollected = [this, name](int32_t multiplier) {
            collected.push_back(name + " x" + std::to_string(multiplier));
        };
        return request;
    }

    /// The popup whose root is on screen; nullptr when none is.
    RewardPopup* Shown() const {
        RewardPopup* shown = nullptr;
        for (RewardPopup* popup : std::vector<RewardPopup*>{soft, zuvadar, keys, skin, hand, pet}) {
            if (popup->IsShown()) {
                EXPECT_EQ(shown, nullptr) << "two popups at once";
                shown = popup;
            }
        }
        return shown;
    }

    /// The take button of a popup, found by its content path.
    static engine::Button& Claim(const RewardPopup& popup) {
        return *popup.Owner().Find("Root/Frame/Body/Claim")->GetComponent<engine::Button>();
    }
    /// A player's tap on the take button once the popup has been seen (a tap sooner is ignored). Like a finger's,
    /// it counts only on an active, interactable button.
    static void Tap(const RewardPopup& popup) {
        RunFrames(kSeenFrames);
        Claim(popup).Click();
    }

    static void Flights() { RunFrames(kFlightFrames); }

    app::LocalServices services{false};
    SoftCurrencyRewardPopup* soft = nullptr;
    ZuvadarRewardPopup* zuvadar = nullptr;
    KeysRewardPopup* keys = nullptr;
    SkinRewardPopup* skin = nullptr;
    HandRewardPopup* hand = nullptr;
    PetRewardPopup* pet = nullptr;
    std::vector<std::string> collected;
    std::vector<int64_t> coinsAnimated;
    std::vector<int64_t> zuvadarAnimated;
    std::vector<int64_t> keysAnimated;
    std::optional<foundation::RewardedVideoAdRequest> video;  // the last one asked for
    int videoRequests = 0;

    /// A popup of the game's content under `parent`, created when the parent is active.
    template <class T>
    static T& Popup(engine::SceneObject& parent, const std::string& file) {
        engine::SceneObject& object = engine::Content::LoadTemplate("meta/reward_popups/" + file)->Instantiate(&parent);
        T* popup = object.GetComponent<T>();
        if (!popup)
            throw std::logic_error(file + " has no popup component");
        return *popup;
    }
};

}  // namespace metagame::testing

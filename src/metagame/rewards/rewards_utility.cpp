/*
 * Decides which super hand, skin or pet a random reward can give, draws one, and passes the unlock
 * to the profile managers. The checks and draws read the current unlock state on every call and
 * cache nothing, so an unlock counts from the next question on. Choosing is kept apart from
 * collecting: a caller can draw first and unlock later, or do both through the CollectRandom
 * methods.
 */
#include "metagame/rewards/rewards_utility.h"

#include <vector>

#include "engine/core/random.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/pets_manager.h"
#include "foundation/profile/skins_manager.h"

namespace metagame {

namespace {

using foundation::HandConfig;
using foundation::HandsManager;

// Shared by CanCollectHand and ChooseRandomHand, which keeps the check and the draw in agreement.
bool IsLockedSuperHand(const HandConfig& hand) {
    return hand.IsSuper() && !HandsManager::IsUnlockedHand(hand.Id());
}

}  // namespace

// Credits nothing itself; the fields not set here keep their defaults.
void AnnounceReward(foundation::RewardType type, int32_t amount, std::string id) {
    foundation::RewardShowRequest request;
    request.Type = type;
    request.Amount = amount;
    request.Id = std::move(id);
    foundation::Hub::RewardRecieved.Publish(request);
}

RewardsUtility::RewardsUtility(engine::Ref<foundation::SkinsManager> skinsManager,
                               engine::Ref<foundation::HandConfigList> handList,
                               engine::Ref<foundation::PetsManager> petsManager)
    : _skinsManager(std::move(skinsManager)), _handList(std::move(handList)), _petsManager(std::move(petsManager)) {}

bool RewardsUtility::CanCollectHand() const {
    if (!_handList)
        return false;
    for (const auto& hand : _handList->AllConfigs()) {
        if (hand && IsLockedSuperHand(*hand))
            return true;
    }
    return false;
}

bool RewardsUtility::CanCollectSkin() const {
    return !SkinHands().empty();
}

bool RewardsUtility::CanCollectPet() const {
    return _petsManager && _petsManager->HasLockedPets();
}

engine::Ref<HandConfig> RewardsUtility::ChooseRandomHand() const {
    std::vector<engine::Ref<HandConfig>> locked;
    if (_handList) {
        for (const auto& hand : _handList->AllConfigs()) {
            if (hand && IsLockedSuperHand(*hand))
                locked.push_back(hand);
        }
    }
    if (locked.empty())
        return {};
    // With three locked hands the bounds passed are 0 and 3, so the draw relies on the upper bound
    // being exclusive.
    return locked[engine::Random::Range(0, static_cast<int>(locked.size()))];
}

std::string RewardsUtility::ChooseRandomSkin() const {
    const std::vector<engine::Ref<HandConfig>> hands = SkinHands();
    if (hands.empty())
        return {};
    // The hand is drawn first and the skin second, so skins are not equally likely. If one hand
    // has a single locked skin and another has nine, that single skin comes up half the time, not
    // one time in ten.
    const HandConfig& hand = *hands[engine::Random::Range(0, static_cast<int>(hands.size()))];
    // The skins manager is set here, because SkinHands returns an empty list without it.
    return _skinsManager->ChooseRandomSkin(hand.Id());
}

std::string RewardsUtility::ChooseRandomPet() const {
    return _petsManager ? _petsManager->ChooseRandomPet() : std::string();
}

// An empty result means that nothing was left to draw and nothing was unlocked.
engine::Ref<HandConfig> RewardsUtility::CollectRandomHand() {
    engine::Ref<HandConfig> hand = ChooseRandomHand();
    if (hand)
        CollectHand(*hand);
    return hand;
}

std::string RewardsUtility::CollectRandomSkin() {
    std::string id = ChooseRandomSkin();
    if (!id.empty())
        CollectSkin(id);
    return id;
}

void RewardsUtility::CollectHand(const HandConfig& hand) {
    HandsManager::UnlockHand(hand.Id());
}

void RewardsUtility::CollectSkin(const std::string& id) {
    foundation::SkinsManager::UnlockSkin(id);
}

void RewardsUtility::CollectPet(const std::string& id) {
    foundation::PetsManager::UnlockPet(id);
}

std::vector<engine::Ref<HandConfig>> RewardsUtility::SkinHands() const {
    std::vector<engine::Ref<HandConfig>> hands;
    if (!_handList || !_skinsManager)
        return hands;
    for (const auto& hand : _handList->AllConfigs()) {
        // Super hands are left out even when unlocked, so their skins are never drawn here.
        if (hand && !hand->IsSuper() && HandsManager::IsUnlockedHand(hand->Id()) &&
            _skinsManager->HasLockedSkins(hand->Id()))
            hands.push_back(hand);
    }
    return hands;
}

}  // namespace metagame

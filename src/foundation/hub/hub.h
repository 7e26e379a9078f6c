// The program-wide event hub: one named subject per thing that happens, which any code publishes and subscribes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "foundation/hub/hub_subject.h"
#include "foundation/profile/player_data.h"
#include "foundation/records/ad_records.h"
#include "foundation/records/collection_records.h"
#include "foundation/records/combat_records.h"
#include "foundation/records/level_meta_data.h"
#include "foundation/records/reward_records.h"
#include "foundation/records/screen_records.h"
#include "foundation/records/store_records.h"
#include "foundation/records/time_span.h"
#include "platform/ads_types.h"
#include "platform/store_types.h"

namespace world {
// The hub names these types only inside engine::Ref, so a declaration is enough for it.
class Enemy;
class Projectile;
}  // namespace world

namespace foundation {

// Declared for the same reason: OfferSpecialLevelPlay and PetFound carry references to them, not
// the objects.
class LevelData;
class PetConfig;

// Declares one subject: a static member named as the subject, registered under that name in declaration order.
#define FOUNDATION_HUB_SUBJECT(Name, Type) \
    static inline HubSubject<Type> Name {  \
#Name, #Type                       \
    }

/// The hub's subjects. A publisher does not know its subscribers; requests that need an answer carry their own
/// callbacks. Records are copied to each subscriber; assets, components and service objects are shared.
class Hub {
public:
    using Visitor = std::function<void(const HubSubjectInfo&)>;
    using PublishObserver = std::function<void(const HubSubjectInfo&, std::string_view json)>;

    /// Visits every subject in declaration order.
    static void ForEach(const Visitor& visitor);
    // The number of registered subjects; a subject's Index() is below it.
    static size_t Count();
    /// The subject with that name, or nullptr.
    static const HubSubjectInfo* Find(std::string_view name);
    /// Sees every publish on every subject, before its subscribers, with the value as JSON text.
    static engine::Subscription ObservePublishes(const engine::Object* owner, PublishObserver observer);
    /// Ends every subscription of every subject (a fresh game in the same process); observers stay.
    static void ClearSubscribers();

    // Level flow
    FOUNDATION_HUB_SUBJECT(RequestLevelStart, void);
    // Subjects without a value still show up for publish observers, which receive the JSON text
    // null for them.
    FOUNDATION_HUB_SUBJECT(LevelStartReached, void);
    // Order matters here: a subject inserted above this one raises the Index() of this and each
    // later subject by one, so tools should match subjects by name if they compare runs.
    FOUNDATION_HUB_SUBJECT(LevelStarted, void);
    // The value type is a single macro argument, so a type with a comma in it, such as a map of
    // two types, would be split and needs an alias first.
    FOUNDATION_HUB_SUBJECT(AddLevelProgress, float);
    // Delivery is synchronous: if a handler of AddLevelProgress publishes this, the handlers here
    // finish before the outer publish moves on to its next subscriber.
    FOUNDATION_HUB_SUBJECT(LevelProgressChanged, float);
    FOUNDATION_HUB_SUBJECT(PlayerFinished, void);
    FOUNDATION_HUB_SUBJECT(PlayFinishAnimation, void);
    FOUNDATION_HUB_SUBJECT(LevelComplete, void);
    FOUNDATION_HUB_SUBJECT(LevelFailed, void);
    FOUNDATION_HUB_SUBJECT(LevelStageStarted, void);
    FOUNDATION_HUB_SUBJECT(LevelStageEnded, void);
    FOUNDATION_HUB_SUBJECT(Cleanup, void);
    FOUNDATION_HUB_SUBJECT(WorldGenerationStarted, void);
    FOUNDATION_HUB_SUBJECT(WorldGenerationCompleted, void);
    FOUNDATION_HUB_SUBJECT(LoadLevel, void);
    FOUNDATION_HUB_SUBJECT(ReloadLevel, void);
    // Started and completed carry the same record, so a handler shared by both cannot tell from
    // the value which one fired.
    FOUNDATION_HUB_SUBJECT(LevelLoadingStarted, LevelMetaData);
    FOUNDATION_HUB_SUBJECT(LevelLoadingCompleted, LevelMetaData);
    FOUNDATION_HUB_SUBJECT(ForceGoToLevel, int32_t);
    // In-level offers
    FOUNDATION_HUB_SUBJECT(OfferSpecialLevelPlay, engine::Ref<LevelData>);
    // OfferSpecialLevelPlay carries a level reference and no callback, so a decision on it has to
    // travel back as a publish of its own.
    FOUNDATION_HUB_SUBJECT(SpecialLevelOfferDecided, bool);
    FOUNDATION_HUB_SUBJECT(OfferMergeHand, void);
    FOUNDATION_HUB_SUBJECT(PetFound, engine::Ref<PetConfig>);
    // The request brings its own callback, unlike PetFound, which passes just the pet. Observers
    // see whether the callback is set, not what it does.
    FOUNDATION_HUB_SUBJECT(OfferPet, PetOfferRequest);
    FOUNDATION_HUB_SUBJECT(TemporarySelectPet, std::string);
    // Combat, enemies, bosses, hand powers, projectiles
    FOUNDATION_HUB_SUBJECT(EnemyAttack, void);
    FOUNDATION_HUB_SUBJECT(PlayerDied, void);
    FOUNDATION_HUB_SUBJECT(RevivePlayer, void);
    FOUNDATION_HUB_SUBJECT(PlayerRevivalRejected, void);
    // Publish while the enemy is still a live object: the JSON looks it up by handle, and one that
    // is already gone is written as null instead of its name and type.
    FOUNDATION_HUB_SUBJECT(EnemyDied, engine::Ref<world::Enemy>);
    // The record holds both the target and the condition, so a handler need not ask the enemy
    // which condition changed.
    FOUNDATION_HUB_SUBJECT(EnemyConditionAdded, ConditonMessage);
    FOUNDATION_HUB_SUBJECT(EnemyConditionRemoved, ConditonMessage);
    // Bosses travel as plain Enemy references; it is the subject, not the value type, that marks
    // them as bosses.
    FOUNDATION_HUB_SUBJECT(BossArrived, engine::Ref<world::Enemy>);
    FOUNDATION_HUB_SUBJECT(BossGone, engine::Ref<world::Enemy>);
    FOUNDATION_HUB_SUBJECT(BossDefeated, engine::Ref<world::Enemy>);
    FOUNDATION_HUB_SUBJECT(TryHand, void);
    FOUNDATION_HUB_SUBJECT(ThrowAirBlast, void);
    FOUNDATION_HUB_SUBJECT(MakeEarthquake, void);
    FOUNDATION_HUB_SUBJECT(AddThunderCloudPower, float);
    FOUNDATION_HUB_SUBJECT(TrySpawnTyphoon, void);
    // As with enemies, a projectile has to be live at publish time for observers to see its name.
    FOUNDATION_HUB_SUBJECT(ProjectileSpawned, engine::Ref<world::Projectile>);
    FOUNDATION_HUB_SUBJECT(ProjectileRemoved, engine::Ref<world::Projectile>);
    // Features
    FOUNDATION_HUB_SUBJECT(FeatureUnlocked, Feature);
    // Currencies (soft currency, Zuvadar, keys)
    FOUNDATION_HUB_SUBJECT(AnimateSoftCurrencyToProfile, int64_t);
    // Animation subjects are separate from the changed subjects below: the hub links no two
    // subjects, so publishing one never triggers the other by itself.
    FOUNDATION_HUB_SUBJECT(AnimateZuvadarToProfile, int64_t);
    FOUNDATION_HUB_SUBJECT(AnimateKeysToProfile, int64_t);
    FOUNDATION_HUB_SUBJECT(SoftCurrencyChanged, int64_t);
    FOUNDATION_HUB_SUBJECT(TrackSoftCurrencyDelta, int64_t);
    FOUNDATION_HUB_SUBJECT(ZuvadarChanged, int64_t);
    // A 32-bit count, unlike the 64-bit amounts around it, so it tops out at 2147483647.
    FOUNDATION_HUB_SUBJECT(KeysChanged, int32_t);
    // Carries no amount, so a handler has to read the current one from wherever it is kept.
    FOUNDATION_HUB_SUBJECT(ForceRefreshSoftCurrency, void);
    FOUNDATION_HUB_SUBJECT(ForceRefreshZuvadar, void);
    FOUNDATION_HUB_SUBJECT(ForceRefreshKeys, void);
    // Lobby screens and panels
    FOUNDATION_HUB_SUBJECT(ToggleLab, bool);
    // The flag travels with the publish and the subject does not store it, so code that subscribes
    // later gets no word of the last state.
    FOUNDATION_HUB_SUBJECT(ToggleCraftLab, bool);
    FOUNDATION_HUB_SUBJECT(TogglePetShop, bool);
    FOUNDATION_HUB_SUBJECT(ShowLobbyScreen, void);
    FOUNDATION_HUB_SUBJECT(HideLobbyScreen, void);
    FOUNDATION_HUB_SUBJECT(SkinShopOpened, void);
    FOUNDATION_HUB_SUBJECT(SkinShopClosed, void);
    FOUNDATION_HUB_SUBJECT(RateUsScreenShown, void);
    FOUNDATION_HUB_SUBJECT(RateUsScreenClosed, void);
    FOUNDATION_HUB_SUBJECT(PetOfferPopupShown, void);
    FOUNDATION_HUB_SUBJECT(PetOfferPopupClosed, void);
    FOUNDATION_HUB_SUBJECT(ToggleOffersShop, bool);
    FOUNDATION_HUB_SUBJECT(ToggleBottomBar, bool);
    FOUNDATION_HUB_SUBJECT(LobbyScreenShown, void);
    // Player settings
    FOUNDATION_HUB_SUBJECT(VibroDisabled, bool);
    FOUNDATION_HUB_SUBJECT(SoundDisabled, bool);
    // Hands, skins and pets of the collection
    FOUNDATION_HUB_SUBJECT(RightHandChanged, std::string);
    // Handlers receive a const reference to the string; one that needs it after returning must
    // keep a copy.
    FOUNDATION_HUB_SUBJECT(LeftHandChanged, std::string);
    FOUNDATION_HUB_SUBJECT(HandUnlocked, std::string);
    FOUNDATION_HUB_SUBJECT(HandMerged, std::string);
    FOUNDATION_HUB_SUBJECT(MergedHandsLocked, void);
    // The skin's id may have no value, which observers see as null and not as a text.
    FOUNDATION_HUB_SUBJECT(SkinUnlocked, SkinData);
    // Pairs the skin id with an entity id, since a skin id alone does not say whose selection
    // changed.
    FOUNDATION_HUB_SUBJECT(SelectedSkinChanged, SkinSelectionData);
    FOUNDATION_HUB_SUBJECT(PetUnlocked, std::string);
    FOUNDATION_HUB_SUBJECT(SelectedPetChanged, std::string);
    // Separate from SelectedPetChanged, so code that tracks the selection needs both subscriptions
    // to hear about it being emptied.
    FOUNDATION_HUB_SUBJECT(NoPetsSelected, void);
    // Rate-us
    FOUNDATION_HUB_SUBJECT(ShowRateUs, RateUsRequest);
    FOUNDATION_HUB_SUBJECT(TrackRateUs, RateUsTrackData);
    // Advertisement requests
    FOUNDATION_HUB_SUBJECT(ShowRewardedVideo, RewardedVideoAdRequest);
    // The outcome goes back through the request's own OnAdClosed and OnAdShowFailed callbacks, so
    // it reaches the code that asked.
    FOUNDATION_HUB_SUBJECT(ShowInterstitial, InterstitialAdRequest);
    // Open to any subscriber, where the OnAdClosed callback of a request serves just the code that
    // set it.
    FOUNDATION_HUB_SUBJECT(InterstitialAdClosed, void);
    // Analytics tracking
    FOUNDATION_HUB_SUBJECT(TrackShowInsterstitial, void);
    FOUNDATION_HUB_SUBJECT(TrackShowBanner, void);
    FOUNDATION_HUB_SUBJECT(TrackShowRewarded, RVTrackData);
    FOUNDATION_HUB_SUBJECT(TrackSpecificShowRewardedEvent, std::string);
    // Subscribers share one AdInfo object, so a change made by one handler is seen by the next.
    // The pointer may be null as far as the type goes, so check it before use.
    FOUNDATION_HUB_SUBJECT(TrackAdImpression, std::shared_ptr<platform::AdInfo>);
    // The hub does no filtering; leaving banners out is up to whoever publishes.
    FOUNDATION_HUB_SUBJECT(TrackAdImpressionWithoutBanners, std::shared_ptr<platform::AdInfo>);
    FOUNDATION_HUB_SUBJECT(TrackMergedHandUsage, std::string);
    FOUNDATION_HUB_SUBJECT(TrackPurchaseAnalytics, std::shared_ptr<PurchaseAnalyticsData>);
    FOUNDATION_HUB_SUBJECT(TrackPurchaseRevenue, std::shared_ptr<platform::Order>);
    FOUNDATION_HUB_SUBJECT(TrackPetUsage, std::string);
    FOUNDATION_HUB_SUBJECT(TrackIAPShopView, void);
    FOUNDATION_HUB_SUBJECT(TrackSubscriptionUpgrade, void);
    // Uses the same record as TrackPurchaseAnalytics, so the two differ by subject alone.
    FOUNDATION_HUB_SUBJECT(TrackDefferedPurchase, std::shared_ptr<PurchaseAnalyticsData>);
    FOUNDATION_HUB_SUBJECT(TrackPlayTimeSecondsMilestone, int64_t);
    // Purchases and VIP
    FOUNDATION_HUB_SUBJECT(RestorePurchases, void);
    FOUNDATION_HUB_SUBJECT(PurchaseInstantOffer, std::shared_ptr<InstantOfferRequest>);
    // Adds a NewPlanId to what an instant offer carries, hence a request type of its own.
    FOUNDATION_HUB_SUBJECT(PurchaseSubscriptionOffer, std::shared_ptr<SubscriptionOfferRequest>);
    FOUNDATION_HUB_SUBJECT(PurchaseCompleted, std::string);
    // Same string payload as PurchaseCompleted and PurchaseRevoked, so subscribe separately where
    // the three need different treatment.
    FOUNDATION_HUB_SUBJECT(PurchaseRestored, std::string);
    FOUNDATION_HUB_SUBJECT(PurchaseRevoked, std::string);
    FOUNDATION_HUB_SUBJECT(VipTrialOfferStateChanged, bool);
    // Days and rewards
    FOUNDATION_HUB_SUBJECT(NewDayBegins, void);
    // Since Publish returns after its handlers have run, publishing this after NewDayBegins lets
    // its handlers count on the work of the first round being done.
    FOUNDATION_HUB_SUBJECT(AfterNewDayBegins, void);
    FOUNDATION_HUB_SUBJECT(AnyRewardCollected, void);
    FOUNDATION_HUB_SUBJECT(JourneyRewardsReseted, void);
    FOUNDATION_HUB_SUBJECT(DailyBonusTutorialCompleted, void);
    // The record carries an OnCollected callback, so copies of it held by several subscribers can
    // each call back.
    FOUNDATION_HUB_SUBJECT(RewardRecieved, RewardShowRequest);
    FOUNDATION_HUB_SUBJECT(DailyBonusBecameAvailable, void);
    // Debug
    FOUNDATION_HUB_SUBJECT(MoveTimeCheatUsed, TimeSpan);
};

#undef FOUNDATION_HUB_SUBJECT

}  // namespace foundation

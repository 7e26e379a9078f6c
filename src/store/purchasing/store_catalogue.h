// What the game sells: a product asset for each thing the phone's store sells, an offer asset for what a product
// pays out, and the catalogue that lists the offers the store service sells. Lookups and sums only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/object.h"
#include "platform/decimal.h"
#include "platform/store_types.h"

namespace store {

/// The kind of one payout of an offer.
enum class PayoutType : int32_t { SoftCurrency = 0, Zuvadar = 1, Skin = 2, Hand = 3, Pet = 4 };

/// One thing an offer pays out: an amount of a currency, or a skin, hand or pet by id.
struct PayoutData {
    PayoutType Type = PayoutType::SoftCurrency;
    std::string Id;      ///< skins, hands and pets
    int32_t Amount = 0;  ///< currencies

    void Describe(engine::Fields& fields);
};

/// A product of the phone's store. Its id is the game's key for it everywhere.
class ProductConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    const std::string& Id() const { return _id; }
    const std::string& StoreSpecificId() const { return _googlePlayId; }
    platform::ProductType Type() const { return _type; }
    /// The reference price, shown until the store's localized price is known.
    platform::Decimal PriceInUSD() const;
    platform::ProductDefinition Definition() const { return {_id, _googlePlayId, _type}; }

private:
    std::string _id;
    std::string _googlePlayId;
    std::string _appStoreId;
    platform::ProductType _type = platform::ProductType::Consumable;
    std::string _priceInUSD = "0";
};

/// A one-time offer: one product and what buying it pays.
class InstantOfferConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    const engine::Ref<ProductConfig>& Product() const { return _product; }
    const std::vector<PayoutData>& Payouts() const { return _payouts; }
    /// The sum of the amounts of the payouts of that type; 0 when there is none.
    int32_t GetPayoutAmountOfType(PayoutType type) const;

private:
    engine::Ref<ProductConfig> _product;
    std::vector<PayoutData> _payouts;
};

/// A subscription offer: its plans ("tiers"), what each purchase pays and what each day subscribed pays.
class SubscriptionOfferConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    const std::vector<engine::Ref<ProductConfig>>& SubscriptionTiers() const { return _subscriptionTiers; }
    const std::vector<PayoutData>& InstantPayouts() const { return _instantPayouts; }
    const std::vector<PayoutData>& DailyPayouts() const { return _dailyPayouts; }
    int32_t GetDailyPayoutAmountOfType(PayoutType type) const;
    bool ContainTierProduct(const std::string& productId) const;
    /// The first tier with that product id, or an empty ref.
    engine::Ref<ProductConfig> GetTierProduct(const std::string& productId) const;

private:
    std::vector<engine::Ref<ProductConfig>> _subscriptionTiers;
    std::vector<PayoutData> _instantPayouts;
    std::vector<PayoutData> _dailyPayouts;
};

/// The links the VIP popups show.
struct VipLinks {
    std::string TermsOfUseLink;
    std::string PrivacyPolicyLink;
    std::string CancelLink;

    void Describe(engine::Fields& fields);
};

/// The VIP links of each platform; the game opens the Android ones.
class VipLinksConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;
    const store::VipLinks& AndroidLinks() const { return _androidLinks; }
    const store::VipLinks& IosLinks() const { return _iosLinks; }

private:
    store::VipLinks _androidLinks;
    store::VipLinks _iosLinks;
};

/// The catalogue: every offer the store service sells, and which one is the journey pass.
class IAPConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    const std::vector<engine::Ref<InstantOfferConfig>>& InstantOffers() const { return _instantOffers; }
    const std::vector<engine::Ref<SubscriptionOfferConfig>>& SubscriptionOffers() const { return _subscriptionOffers; }
    const engine::Ref<InstantOfferConfig>& JourneyPassOffer() const { return _journeyPassOffer; }

    /// The first instant offer whose product has that id, or an empty ref.
    engine::Ref<InstantOfferConfig> GetInstantOffer(const std::string& productId) const;
    /// The first subscription offer one of whose tiers has that id, or an empty ref.
    engine::Ref<SubscriptionOfferConfig> GetSubscriptionOffer(const std::string& productId) const;
    /// What the store is asked to fetch: every instant offer's product in list order, then every tier of every
    /// subscription offer. A product listed twice is asked twice.
    std::vector<platform::ProductDefinition> GetProductDefinitions() const;

private:
    std::vector<engine::Ref<InstantOfferConfig>> _instantOffers;
    std::vector<engine::Ref<SubscriptionOfferConfig>> _subscriptionOffers;
    engine::Ref<InstantOfferConfig> _journeyPassOffer;
};

}  // namespace store

SCRAPSTORM_ENUM_NAMES(store::PayoutType, {0, "SoftCurrency"}, {1, "Zuvadar"}, {2, "Skin"}, {3, "Hand"}, {4, "Pet"});
SCRAPSTORM_ENUM_NAMES(platform::ProductType, {0, "Consumable"}, {1, "NonConsumable"}, {2, "Subscription"});

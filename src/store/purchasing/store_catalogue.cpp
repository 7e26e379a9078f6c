/*
 * Reads the catalogue's assets from their fields and answers lookups and sums over them. Each
 * Describe names the fields and, where needed, the check that ties them together; the catalogue
 * points to offers, and offers point to products and payouts. Lookups scan their list in order, so
 * the first match wins and an empty ref means there is none. The refs in these lists may be empty,
 * so the loops test each one before following it.
 */
#include "store/purchasing/store_catalogue.h"

#include <algorithm>

namespace store {
namespace {

// Adds the amounts of all entries of one type: 100 SoftCurrency, 1 Zuvadar and 50 SoftCurrency
// give 150 for SoftCurrency. An unlock is not required to carry an amount, so for Skin, Hand or
// Pet the sum can be 0 although such a payout is listed.
int32_t SumOfType(const std::vector<PayoutData>& payouts, PayoutType type) {
    int32_t sum = 0;
    for (const PayoutData& payout : payouts) {
        if (payout.Type == type)
            sum += payout.Amount;
    }
    return sum;
}

}  // namespace

void PayoutData::Describe(engine::Fields& fields) {
    fields.Required("type", Type);
    fields.Optional("id", Id);
    fields.Optional("amount", Amount);
    const bool currency = Type == PayoutType::SoftCurrency || Type == PayoutType::Zuvadar;
    // Which field matters depends on the type, so both are optional above and this check picks
    // one: SoftCurrency with amount 0 fails, while a Skin with an id passes with amount 0.
    fields.Check(currency ? Amount > 0 : !Id.empty(), "a currency payout has a positive amount, an unlock an id");
}

void ProductConfig::Describe(engine::Fields& fields) {
    fields.Required("id", _id);
    fields.Required("googlePlayId", _googlePlayId);
    fields.Optional("appStoreId", _appStoreId);
    fields.Required("productType", _type);
    fields.Required("priceInUSD", _priceInUSD);
    fields.Check(!_id.empty() && !_googlePlayId.empty(), "id and googlePlayId are not empty");
    // The price is kept as text and parsed on each PriceInUSD call. This check flags a text that
    // does not parse, which PriceInUSD would otherwise cover with its fallback.
    fields.Check(platform::Decimal::Parse(_priceInUSD).has_value(), "priceInUSD is a decimal text such as \"4.99\"");
}

platform::Decimal ProductConfig::PriceInUSD() const {
    // A text that does not parse gives a default Decimal instead of an error, so callers need no
    // check of their own.
    return platform::Decimal::Parse(_priceInUSD).value_or(platform::Decimal{});
}

void InstantOfferConfig::Describe(engine::Fields& fields) {
    fields.Required("product", _product);
    fields.Optional("payouts", _payouts);
}

int32_t InstantOfferConfig::GetPayoutAmountOfType(PayoutType type) const {
    return SumOfType(_payouts, type);
}

void SubscriptionOfferConfig::Describe(engine::Fields& fields) {
    fields.Optional("subscriptionTiers", _subscriptionTiers);
    fields.Optional("instantPayouts", _instantPayouts);
    fields.Optional("dailyPayouts", _dailyPayouts);
    // An empty tier ref passes here, and so does an empty list, for which all_of is true.
    const bool allSubscriptions =
        std::all_of(_subscriptionTiers.begin(), _subscriptionTiers.end(), [](const engine::Ref<ProductConfig>& tier) {
            return !tier || tier->Type() == platform::ProductType::Subscription;
        });
    fields.Check(allSubscriptions, "every subscription tier is a product of type Subscription");
}

int32_t SubscriptionOfferConfig::GetDailyPayoutAmountOfType(PayoutType type) const {
    return SumOfType(_dailyPayouts, type);
}

// Goes through GetTierProduct, so both skip empty tiers and compare ids in the same way.
bool SubscriptionOfferConfig::ContainTierProduct(const std::string& productId) const {
    return static_cast<bool>(GetTierProduct(productId));
}

engine::Ref<ProductConfig> SubscriptionOfferConfig::GetTierProduct(const std::string& productId) const {
    for (const engine::Ref<ProductConfig>& tier : _subscriptionTiers) {
        if (tier && tier->Id() == productId)
            return tier;
    }
    return {};
}

void VipLinks::Describe(engine::Fields& fields) {
    fields.Optional("termsOfUseLink", TermsOfUseLink);
    fields.Optional("privacyPolicyLink", PrivacyPolicyLink);
    fields.Optional("cancelLink", CancelLink);
}

void VipLinksConfig::Describe(engine::Fields& fields) {
    fields.Required("androidLinks", _androidLinks);
    fields.Optional("iosLinks", _iosLinks);
}

// The journey pass has a field of its own, but GetInstantOffer and GetProductDefinitions read only
// the lists. The pass must therefore also stand among the instant offers to be found by its id and
// to have its product requested through its own entry.
void IAPConfig::Describe(engine::Fields& fields) {
    fields.Optional("instantOffers", _instantOffers);
    fields.Optional("subscriptionOffers", _subscriptionOffers);
    fields.Optional("journeyPassOffer", _journeyPassOffer);
}

engine::Ref<InstantOfferConfig> IAPConfig::GetInstantOffer(const std::string& productId) const {
    for (const engine::Ref<InstantOfferConfig>& offer : _instantOffers) {
        if (offer && offer->Product() && offer->Product()->Id() == productId)
            return offer;
    }
    return {};
}

engine::Ref<SubscriptionOfferConfig> IAPConfig::GetSubscriptionOffer(const std::string& productId) const {
    for (const engine::Ref<SubscriptionOfferConfig>& offer : _subscriptionOffers) {
        // The id of any one tier finds the whole offer, so the caller still needs GetTierProduct
        // to learn which plan was meant.
        if (offer && offer->ContainTierProduct(productId))
            return offer;
    }
    return {};
}

std::vector<platform::ProductDefinition> IAPConfig::GetProductDefinitions() const {
    std::vector<platform::ProductDefinition> definitions;
    for (const engine::Ref<InstantOfferConfig>& offer : _instantOffers) {
        if (offer && offer->Product())
            definitions.push_back(offer->Product()->Definition());
    }
    // A subscription offer has no product of its own; it adds one definition for each tier that is
    // set.
    for (const engine::Ref<SubscriptionOfferConfig>& offer : _subscriptionOffers) {
        if (!offer)
            continue;
        for (const engine::Ref<ProductConfig>& tier : offer->SubscriptionTiers()) {
            if (tier)
                definitions.push_back(tier->Definition());
        }
    }
    return definitions;
}

}  // namespace store

/*
 * Turns each kind of hub value into JSON text by building an ordered object, so keys come out in
 * the order written here. Object references become a name and a type, callbacks become a flag for
 * whether they are set, and enums become their number. An absent shared record becomes null. The
 * small helpers at the top settle these conversions, and the overloads below combine them.
 */
#include "foundation/hub/payload_json.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace foundation {
namespace {

using Json = nlohmann::ordered_json;

// Floats go out in their shortest form (0.1, not 0.10000000149011612).
double ShortFloat(float value) {
    // fmt prints the shortest decimal that reads back as the same float, and parsing it as a
    // double gives the library a value it also prints short. For 0.1f the text is 0.1 and the
    // result the double 0.1; a plain cast would carry the float's error along. Infinity and NaN
    // survive the parse, and the library then writes them as null.
    return std::stod(fmt::format("{}", value));
}

// Works from a handle and looks the object up at this moment, so a stale handle gives null and no
// dangling pointer is read.
Json Reference(engine::ObjectHandle handle) {
    engine::Object* object = engine::Object::Find(handle);
    if (!object)
        return nullptr;
    // Pairs that start with a string make the library read the braces as an object, not as an
    // array of arrays.
    return Json{{"name", object->Name()}, {"type", std::string(object->TypeName())}};
}

template <class T>
Json Reference(const engine::Ref<T>& reference) {
    // An empty reference is not asked for its handle; a default handle stands for no object.
    return Reference(reference ? reference.Handle() : engine::ObjectHandle{});
}

// Keeps a missing string apart from a present one: the first is null, the second a quoted text.
Json Saved(const SavedString& value) {
    if (!value)
        return nullptr;
    return *value;
}

std::string Text(const Json& json) {
    // dump throws on text that is not valid UTF-8. Publish builds the JSON before it delivers, so
    // with an observer present the exception reaches the publisher and no subscriber gets the
    // value.
    return json.dump();
}

}  // namespace

std::string ObjectJson(engine::ObjectHandle handle) {
    return Text(Reference(handle));
}

std::string PayloadJson(bool value) {
    // Booleans and integers already read as valid JSON in plain form, so no Json object is built
    // for them.
    return value ? "true" : "false";
}
std::string PayloadJson(int32_t value) {
    return std::to_string(value);
}
std::string PayloadJson(int64_t value) {
    return std::to_string(value);
}
std::string PayloadJson(float value) {
    // A whole number keeps its decimal point: 1.0f is written as 1.0, which sets it apart from an
    // integer.
    return Text(Json(ShortFloat(value)));
}
std::string PayloadJson(const std::string& value) {
    // The library adds the quotes and escapes quotes, backslashes and control characters inside
    // the text.
    return Text(Json(value));
}
std::string PayloadJson(TimeSpan value) {
    // The count is written without conversion, so the key holds true only while TimeSpan counts in
    // seconds.
    return Text(Json{{"seconds", value.count()}});
}

std::string PayloadJson(const LevelMetaData& value) {
    return Text(Json{{"LocationIndex", value.LocationIndex},
                     {"LocationName", value.LocationName},
                     {"LocationLevelIndex", value.LocationLevelIndex},
                     {"VisualLevelIndex", value.VisualLevelIndex},
                     {"Name", value.Name},
                     {"Reward", value.Reward},
                     {"IsSpecial", value.IsSpecial}});
}

std::string PayloadJson(const ConditonMessage& value) {
    const Condition& condition = value.Condition;
    // Built as its own object first, so that it nests under the Condition key instead of mixing
    // its fields with Target.
    Json conditionJson{{"Element", Reference(condition.Element)},
                       {"Duration", ShortFloat(condition.Duration)},
                       {"DamagePerSecond", ShortFloat(condition.DamagePerSecond)},
                       {"IsImmobilizing", condition.IsImmobilizing}};
    return Text(Json{{"Target", Reference(value.Target)}, {"Condition", conditionJson}});
}

std::string PayloadJson(const Feature& value) {
    // Either hand may be null in the output, when its reference is empty or the object is gone.
    return Text(Json{{"FirstHand", Reference(value.FirstHand)},
                     {"SecondHand", Reference(value.SecondHand)},
                     {"LevelsToUnlock", value.LevelsToUnlock}});
}

std::string PayloadJson(const SkinData& value) {
    return Text(Json{{"Id", Saved(value.Id)}, {"Unlocked", value.Unlocked}, {"AdsWatched", value.AdsWatched}});
}

std::string PayloadJson(const SkinSelectionData& value) {
    return Text(Json{{"EntityId", Saved(value.EntityId)}, {"SkinId", Saved(value.SkinId)}});
}

std::string PayloadJson(const PetOfferRequest& value) {
    // A function has no JSON form, so only its presence is recorded.
    return Text(Json{{"PetConfig", Reference(value.PetConfig)}, {"Callback", static_cast<bool>(value.Callback)}});
}

std::string PayloadJson(const RateUsRequest& value) {
    return Text(Json{{"ShouldLoadLevel", value.ShouldLoadLevel},
                     {"ShouldReloadLevel", value.ShouldReloadLevel},
                     {"ShouldShowInterstitialAd", value.ShouldShowInterstitialAd}});
}

std::string PayloadJson(const RateUsTrackData& value) {
    return Text(Json{{"RateResult", value.RateResult}});
}

std::string PayloadJson(const RVTrackData& value) {
    // The enum goes out as a number, so reordering its values changes what recorded output means.
    return Text(Json{{"ShowReason", static_cast<int32_t>(value.ShowReason)}});
}

std::string PayloadJson(const RewardedVideoAdRequest& value) {
    return Text(Json{{"ShowReason", static_cast<int32_t>(value.ShowReason)},
                     {"OnAdClosed", static_cast<bool>(value.OnAdClosed)},
                     {"OnAdRewarded", static_cast<bool>(value.OnAdRewarded)},
                     {"OnAdShowFailed", static_cast<bool>(value.OnAdShowFailed)},
                     {"TrackSpecificShow", value.TrackSpecificShow},
                     {"SpecificShowEvent", value.SpecificShowEvent}});
}

std::string PayloadJson(const InterstitialAdRequest& value) {
    return Text(Json{{"OnAdClosed", static_cast<bool>(value.OnAdClosed)},
                     {"OnAdShowFailed", static_cast<bool>(value.OnAdShowFailed)}});
}

std::string PayloadJson(const RewardShowRequest& value) {
    return Text(Json{{"Type", static_cast<int32_t>(value.Type)},
                     {"Amount", value.Amount},
                     {"Id", value.Id},
                     {"WithMultiplier", value.WithMultiplier},
                     {"OnCollected", static_cast<bool>(value.OnCollected)},
                     {"AdPlacementReason", static_cast<int32_t>(value.AdPlacementReason)}});
}

std::string PayloadJson(const std::shared_ptr<PurchaseAnalyticsData>& value) {
    // The pointer must be tested before the fields are read; the result matches what a subject
    // without a value reports.
    if (!value)
        return "null";
    return Text(Json{{"Id", value->Id},
                     {"StoreSpecificId", value->StoreSpecificId},
                     {"IsSubscriptionChange", value->IsSubscriptionChange},
                     {"AdditionalEvents", value->AdditionalEvents}});
}

std::string PayloadJson(const std::shared_ptr<InstantOfferRequest>& value) {
    if (!value)
        return "null";
    return Text(Json{{"Offer", Reference(value->Offer)},
                     {"OnPurchaseCompleted", static_cast<bool>(value->OnPurchaseCompleted)},
                     {"AdditionalEvents", value->AdditionalEvents}});
}

std::string PayloadJson(const std::shared_ptr<SubscriptionOfferRequest>& value) {
    if (!value)
        return "null";
    // Offer is an object reference, so it shows the asset's name and type and none of its
    // contents.
    return Text(Json{{"Offer", Reference(value->Offer)},
                     {"NewPlanId", value->NewPlanId},
                     {"OnPurchaseCompleted", static_cast<bool>(value->OnPurchaseCompleted)},
                     {"AdditionalEvents", value->AdditionalEvents}});
}

std::string PayloadJson(const std::shared_ptr<platform::AdInfo>& value) {
    if (!value)
        return "null";
    return Text(Json{{"AdUnitIdentifier", value->AdUnitIdentifier},
                     {"Format", value->Format},
                     {"NetworkName", value->NetworkName},
                     {"Placement", value->Placement},
                     {"Revenue", value->Revenue}});
}

std::string PayloadJson(const std::shared_ptr<platform::Order>& value) {
    if (!value)
        return "null";
    // ProductId is a call while its neighbours are fields, and the price goes out as ToString
    // gives it, not through ShortFloat.
    return Text(Json{{"ProductId", value->ProductId()},
                     {"TransactionId", value->TransactionId},
                     {"Price", value->Price.ToString()},
                     {"CurrencyCode", value->CurrencyCode}});
}

}  // namespace foundation

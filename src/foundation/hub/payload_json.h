// Hub values written as JSON text, for the playtest journal and other tools that watch the hub.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object.h"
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

namespace foundation {

/// The JSON text of an object reference: {"name", "type"} of a live object, or null.
std::string ObjectJson(engine::ObjectHandle handle);

// One template serves references to any type, because only the handle is needed and ObjectJson
// does the rest.
template <class T>
std::string PayloadJson(const engine::Ref<T>& reference) {
    return ObjectJson(reference ? reference.Handle() : engine::ObjectHandle{});
}

// Overloads for built-in types must be declared before the HasPayloadJson concept:
// argument-dependent lookup does not search this namespace for them, so a later declaration would
// go unseen.
std::string PayloadJson(bool value);
std::string PayloadJson(int32_t value);
std::string PayloadJson(int64_t value);
// A double has no exact match among these overloads and is ambiguous, so convert it to float
// first.
std::string PayloadJson(float value);
// Pass a std::string, not a literal: a character pointer converts to bool more readily and would
// be written as true.
std::string PayloadJson(const std::string& value);
std::string PayloadJson(TimeSpan value);
std::string PayloadJson(const LevelMetaData& value);
std::string PayloadJson(const ConditonMessage& value);
std::string PayloadJson(const Feature& value);
std::string PayloadJson(const SkinData& value);
std::string PayloadJson(const SkinSelectionData& value);
std::string PayloadJson(const PetOfferRequest& value);
std::string PayloadJson(const RateUsRequest& value);
std::string PayloadJson(const RateUsTrackData& value);
std::string PayloadJson(const RVTrackData& value);
std::string PayloadJson(const RewardedVideoAdRequest& value);
std::string PayloadJson(const InterstitialAdRequest& value);
std::string PayloadJson(const RewardShowRequest& value);
// A shared_ptr does not convert to bool implicitly, so a new shared record without an overload
// fails the hub's static_assert instead of being written as a flag.
std::string PayloadJson(const std::shared_ptr<PurchaseAnalyticsData>& value);
std::string PayloadJson(const std::shared_ptr<InstantOfferRequest>& value);
std::string PayloadJson(const std::shared_ptr<SubscriptionOfferRequest>& value);
// Lookup by argument reaches the platform namespace here, not this one, so this declaration also
// has to come before the concept.
std::string PayloadJson(const std::shared_ptr<platform::AdInfo>& value);
std::string PayloadJson(const std::shared_ptr<platform::Order>& value);

}  // namespace foundation

/*
 * The player's data is first turned into a tree of nrbf values, then ToJson walks that tree
 * recursively and picks the JSON form by the kind of each value. Collections are recognised by
 * class name and written as plain arrays; other objects become JSON objects keyed by member name.
 */
#include "playtest/record_json.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/nrbf/value.h"
#include "foundation/profile/player_data_codec.h"
#include "foundation/profile/player_profile.h"

namespace playtest {
namespace {

using Json = nlohmann::json;
namespace nrbf = engine::nrbf;

Json ToJson(const nrbf::Value& value);

Json PrimitiveJson(const nrbf::Primitive& primitive) {
    return std::visit([](const auto& data) { return Json(data); }, primitive.data);
}

Json ArrayJson(const nrbf::Array& array, size_t count) {
    Json result = Json::array();
    // Bounded by both the count asked for and the elements present, so a count that is too large
    // cannot read past the end.
    for (size_t i = 0; i < count && i < array.elements.size(); ++i)
        result.push_back(ToJson(array.elements[i]));
    return result;
}

/// Lists keep their items in `_items` up to `_size`; sets keep theirs in `Elements`.
bool CollectionJson(const nrbf::Object& object, Json& out) {
    std::string_view name = object.className;
    // Only the start of the name is compared, so lists match whatever their element type.
    if (name.starts_with("System.Collections.Generic.List`1")) {
        const nrbf::Member* items = object.Find("_items");
        const nrbf::Member* size = object.Find("_size");
        // The backing array may have spare slots: with 8 elements in `_items` and a `_size` of 3,
        // only the first 3 are written. A missing `_size` gives an empty array.
        size_t count = size && size->value.IsPrimitive() ? size->value.AsPrimitive().AsSigned() : 0;
        out = items && items->value.IsArray() ? ArrayJson(*items->value.AsArray(), count) : Json::array();
        return true;
    }
    if (name.starts_with("System.Collections.Generic.HashSet`1")) {
        const nrbf::Member* elements = object.Find("Elements");
        out = elements && elements->value.IsArray()
                  ? ArrayJson(*elements->value.AsArray(), elements->value.AsArray()->elements.size())
                  : Json::array();
        return true;
    }
    return false;
}

Json ToJson(const nrbf::Value& value) {
    if (value.IsNull())
        return nullptr;
    if (value.IsPrimitive())
        return PrimitiveJson(value.AsPrimitive());
    if (value.IsString())
        return value.AsString();
    if (value.IsArray())
        return ArrayJson(*value.AsArray(), value.AsArray()->elements.size());
    const nrbf::Object& object = *value.AsObject();
    Json collection;
    // Must come before the member loop, or a list would show its inner `_items` and `_size`
    // instead of its contents.
    if (CollectionJson(object, collection))
        return collection;
    Json result = Json::object();
    for (const nrbf::Member& member : object.members)
        result[member.name] = ToJson(member.value);
    return result;
}

}  // namespace

std::string PlayerRecordJson() {
    nrbf::ObjectPtr tree = foundation::PlayerDataToTree(foundation::PlayerProfile::Data());
    return ToJson(nrbf::Value(tree)).dump();
}

}  // namespace playtest

// A pre-warm entry: which template, how many copies, and which pooler.
#pragma once

#include <cstdint>

#include "engine/content/content.h"
#include "engine/content/fields.h"
#include "engine/core/object.h"

namespace foundation {

/// Which pooler a pre-warm entry fills.
enum class PoolType : int32_t { None = 0, GenericPooler = 1, AutoPooler = 2 };

/// One template to pre-warm.
struct PoolData {
    engine::Ref<engine::Template> Prefab;
    int32_t NumberOfObjects = 0;
    foundation::PoolType PoolType = foundation::PoolType::None;

    void Describe(engine::Fields& fields) {
        fields.Required("prefab", Prefab);
        fields.Optional("numberOfObjects", NumberOfObjects);
        fields.Optional("poolType", PoolType);
    }
};

}  // namespace foundation

SCRAPSTORM_ENUM_NAMES(foundation::PoolType, {0, "None"}, {1, "GenericPooler"}, {2, "AutoPooler"});

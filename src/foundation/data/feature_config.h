// The feature track as content: the ordered pairs of hands that finished levels unlock.
#pragma once

#include <vector>

#include "engine/content/fields.h"
#include "engine/core/object.h"
#include "foundation/data/hand_config.h"
#include "foundation/records/collection_records.h"

/// Lets content write a Feature: {"firstHand": "...", "secondHand": "...", "levelsToUnlock": 3}.
template <>
struct engine::FieldTypeOf<foundation::Feature> {
    static const FieldType& Get() {
        static const FieldType kType = [] {
            FieldType type = detail::Plain<foundation::Feature>(FieldKind::Struct);
            type.describe = [](void* value, Fields& fields) {
                auto& feature = *static_cast<foundation::Feature*>(value);
                fields.Required("firstHand", feature.FirstHand);
                fields.Required("secondHand", feature.SecondHand);
                fields.Required("levelsToUnlock", feature.LevelsToUnlock);
                fields.Check(feature.FirstHand && feature.SecondHand, "a feature needs two hands");
                fields.Check(feature.LevelsToUnlock >= 1, "levelsToUnlock must be at least 1");
            };
            return type;
        }();
        return kType;
    }
};

namespace foundation {

/// The pairs of the feature track, in unlock order.
class UnlockFeatureConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override {
        fields.Required("features", _features);
        fields.Check(!_features.empty(), "the feature track is empty");
    }
    const std::vector<Feature>& AllFeatures() const { return _features; }

private:
    std::vector<Feature> _features;
};

}  // namespace foundation

// Lets content write a Condition (the hub's record of a lasting elemental effect) inside hand, pet and prop assets:
// {"element": "config/elements/fire", "duration": 3, "damagePerSecond": 10, "isImmobilizing": false}.
#pragma once

#include "engine/content/fields.h"
#include "foundation/data/symbol.h"
#include "foundation/records/combat_records.h"

template <>
struct engine::FieldTypeOf<foundation::Condition> {
    static const FieldType& Get() {
        static const FieldType kType = [] {
            FieldType type = detail::Plain<foundation::Condition>(FieldKind::Struct);
            type.describe = [](void* value, Fields& fields) {
                auto& condition = *static_cast<foundation::Condition*>(value);
                fields.Optional("element", condition.Element);
                fields.Optional("duration", condition.Duration);
                fields.Optional("damagePerSecond", condition.DamagePerSecond);
                fields.Optional("isImmobilizing", condition.IsImmobilizing);
                fields.Check(condition.Duration >= 0, "a condition cannot last a negative time");
            };
            return type;
        }();
        return kType;
    }
};

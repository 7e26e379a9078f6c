// Records of the fight that travel on the hub: elemental conditions gained and lost by enemies.
#pragma once

#include <utility>

#include "engine/core/object.h"

namespace world {
class Enemy;
}

namespace foundation {

class Symbol;

/// A lasting elemental effect on a target, copied whole wherever it goes.
struct Condition {
    engine::Ref<Symbol> Element;
    float Duration = 0;
    float DamagePerSecond = 0;
    bool IsImmobilizing = false;
};

/// An enemy gained or lost a condition.
struct ConditonMessage {
    engine::Ref<world::Enemy> Target;
    foundation::Condition Condition;

    ConditonMessage() = default;
    ConditonMessage(engine::Ref<world::Enemy> target, foundation::Condition condition)
        : Target(std::move(target)), Condition(std::move(condition)) {}
};

}  // namespace foundation

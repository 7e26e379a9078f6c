// The timed elemental conditions of one enemy: merging repeats, cancelling incompatible elements, killing on fatal
// pairs, and dealing damage per second.
#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "foundation/data/damage.h"
#include "foundation/data/symbol.h"

namespace world {

/// One enemy's present conditions (at most one per element, in order of arrival) and its element pair rules.
class ConditionsProcessor {
public:
    ConditionsProcessor() = default;
    explicit ConditionsProcessor(engine::Ref<foundation::IDamagable> target) { SetTarget(std::move(target)); }

    engine::Ref<foundation::IDamagable> Target() const { return _target; }
    void SetTarget(engine::Ref<foundation::IDamagable> target) {
        _target = std::move(target);
        _hasTarget = static_cast<bool>(_target);
    }

    /// Pairs that kill when both elements are present.
    std::vector<foundation::SymbolPair>& FatalCombinations() { return _fatalCombinations; }
    /// Pairs that cannot be present together: the newcomer removes its partner.
    std::vector<foundation::SymbolPair>& IncompatibleCombinations() { return _incompatibleCombinations; }

    void ApplyCondition(const foundation::Condition& condition);
    /// Counts durations down, removes the expired, then deals damage per second.
    void ProcessConditions(float deltaTime);
    bool HasCondition(const engine::Ref<foundation::Symbol>& element) const;
    /// Whether both elements are present (one condition counts for one of them only).
    bool HasConditionCombination(const engine::Ref<foundation::Symbol>& first,
                                 const engine::Ref<foundation::Symbol>& second) const;
    void RemoveCondition(const engine::Ref<foundation::Symbol>& element);
    void RemoveAllConditions();
    const std::vector<foundation::Condition>& Conditions() const { return _conditions; }

    engine::Subject<foundation::Condition> ConditionAdded;
    engine::Subject<foundation::Condition> ConditionUpdated;
    engine::Subject<foundation::Condition> ConditionRemoved;
    /// True while at least one immobilising condition is present.
    engine::ReactiveProperty<bool> ImmobilizationState{false};

private:
    void Add(const foundation::Condition& condition);
    void RemoveAt(size_t index);
    void OnRemoved(const foundation::Condition& condition);

    std::vector<foundation::SymbolPair> _fatalCombinations;
    std::vector<foundation::SymbolPair> _incompatibleCombinations;
    engine::Ref<foundation::IDamagable> _target;
    bool _hasTarget = false;
    std::vector<foundation::Condition> _conditions;
    int _immobilizingEffects = 0;
};

}  // namespace world

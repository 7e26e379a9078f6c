/*
 * Keeps a list of timed conditions and turns changes to it into events, damage and kills. A
 * condition enters through ApplyCondition, which either merges it into the entry of the same
 * element or appends it and applies the pair rules. ProcessConditions then has to be called with
 * each time step to run durations down and deal damage to the target. Removals go through
 * RemoveAt, which keeps the count of immobilising conditions in step with the list. Handlers run
 * in the middle of these calls and may change the list, so the loops work on copies or read the
 * size again.
 */
#include "world/enemies/conditions_processor.h"

#include <algorithm>

namespace world {

using foundation::Condition;
using foundation::SameElement;

void ConditionsProcessor::ApplyCondition(const Condition& condition) {
    for (Condition& present : _conditions) {
        if (!SameElement(present.Element, condition.Element))
            continue;
        // A repeat never shortens, never weakens and never changes whether the condition immobilises.
        present.Duration = std::max(present.Duration, condition.Duration);
        // A condition with 2 seconds left at 5 damage per second, met by one of 3 seconds at 4,
        // ends with 3 seconds at 5.
        present.DamagePerSecond = std::max(present.DamagePerSecond, condition.DamagePerSecond);
        // Published as a copy, since a handler may change the list and leave a reference into it
        // dangling.
        Condition merged = present;
        ConditionUpdated.Publish(merged);
        return;
    }
    // The newcomer joins the list first, because the fatal pair check in Add looks for both
    // elements there.
    _conditions.push_back(condition);
    Add(condition);
}

void ConditionsProcessor::Add(const Condition& condition) {
    // Counted before incompatible partners are removed: when one immobilising condition replaces
    // another, the count goes from 1 to 2 and back to 1, and the state does not drop to false in
    // between.
    if (condition.IsImmobilizing) {
        ++_immobilizingEffects;
        if (_immobilizingEffects > 0)
            ImmobilizationState.SetValue(true);
    }
    // A copy, because each removal runs handlers that could alter the pair list during the loop.
    const std::vector<foundation::SymbolPair> incompatible = _incompatibleCombinations;
    for (const auto& pair : incompatible) {
        if (SameElement(pair.First, condition.Element))
            RemoveCondition(pair.Second);
        else if (SameElement(pair.Second, condition.Element))
            RemoveCondition(pair.First);
    }
    const std::vector<foundation::SymbolPair> fatal = _fatalCombinations;
    for (const auto& pair : fatal) {
        if (HasConditionCombination(pair.First, pair.Second) && _hasTarget) {
            if (auto* target = _target.TryGet())
                target->Kill();
            break;
        }
    }
    ConditionAdded.Publish(condition);
}

void ConditionsProcessor::ProcessConditions(float deltaTime) {
    // Handlers of a removal or of damage may change the list (a death, a dissolve, a chained condition), so each
    // walk goes over a copy and finds the live entry by its element.
    const std::vector<Condition> before = _conditions;
    for (size_t i = before.size(); i-- > 0;) {
        auto live = std::find_if(_conditions.begin(), _conditions.end(),
                                 [&](const Condition& c) { return SameElement(c.Element, before[i].Element); });
        if (live == _conditions.end())
            continue;
        live->Duration -= deltaTime;
        if (live->Duration <= 0)
            RemoveAt(static_cast<size_t>(live - _conditions.begin()));
    }
    if (!_hasTarget)
        return;
    // Taken after the expiry walk, so a condition that runs out in this step deals no damage for
    // it.
    const std::vector<Condition> damaging = _conditions;
    for (const Condition& condition : damaging) {
        if (condition.DamagePerSecond <= 0)
            continue;
        if (auto* target = _target.TryGet())
            target->TakeDamage(condition.DamagePerSecond * deltaTime, condition.Element);
    }
}

bool ConditionsProcessor::HasCondition(const engine::Ref<foundation::Symbol>& element) const {
    return std::any_of(_conditions.begin(), _conditions.end(),
                       [&](const Condition& c) { return SameElement(c.Element, element); });
}

bool ConditionsProcessor::HasConditionCombination(const engine::Ref<foundation::Symbol>& first,
                                                  const engine::Ref<foundation::Symbol>& second) const {
    bool hasFirst = false, hasSecond = false;
    for (size_t i = _conditions.size(); i-- > 0;) {
        if (SameElement(_conditions[i].Element, first))
            hasFirst = true;
        else if (SameElement(_conditions[i].Element, second))
            hasSecond = true;
    }
    return hasFirst && hasSecond;
}

void ConditionsProcessor::RemoveCondition(const engine::Ref<foundation::Symbol>& element) {
    for (size_t i = _conditions.size(); i-- > 0;) {
        if (SameElement(_conditions[i].Element, element)) {
            RemoveAt(i);
            return;
        }
    }
}

void ConditionsProcessor::RemoveAllConditions() {
    while (!_conditions.empty())
        RemoveAt(_conditions.size() - 1);
}

void ConditionsProcessor::RemoveAt(size_t index) {
    Condition removed = _conditions[index];
    // Erased before the handlers run, so they see a list without this condition and can apply its
    // element again as a new one.
    _conditions.erase(_conditions.begin() + static_cast<std::ptrdiff_t>(index));
    OnRemoved(removed);
}

void ConditionsProcessor::OnRemoved(const Condition& condition) {
    if (condition.IsImmobilizing) {
        --_immobilizingEffects;
        if (_immobilizingEffects == 0)
            ImmobilizationState.SetValue(false);
    }
    ConditionRemoved.Publish(condition);
}

}  // namespace world

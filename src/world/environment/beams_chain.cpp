/*
 * Joins struck enemies with beams and passes the striking condition on to the rest of the group.
 * Hub messages change two lists: the controller's enemies that carry the condition element, and
 * the chain's links, which are middle spine objects. No beam is drawn when a message arrives; the
 * next update brings the beams into line with the links. Both lists hold references that can go
 * empty, so entries are tested or pruned before they are dereferenced, and a hub cleanup empties
 * both lists.
 */
#include "world/environment/beams_chain.h"

#include <algorithm>

#include "engine/ragdoll/ragdoll_puppet.h"
#include "foundation/hub/hub.h"
#include "foundation/pooling/pooling_ext.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/enemies/enemy_controller.h"
#include "world/environment/world_links.h"

namespace world {

void BeamsChain::AddLink(engine::SceneObject& link) {
    if (std::any_of(_links.begin(), _links.end(),
                    [&](const engine::Ref<engine::SceneObject>& l) { return l == &link; }))
        return;
    _links.emplace_back(&link);
}

void BeamsChain::RemoveLink(const engine::SceneObject& link) {
    // The match is by object address. Erasing keeps the order of the rest, so after B leaves A, B,
    // C the next update draws one beam from A to C.
    auto found = std::find_if(_links.begin(), _links.end(),
                              [&](const engine::Ref<engine::SceneObject>& l) { return l.TryGet() == &link; });
    if (found != _links.end())
        _links.erase(found);
}

void BeamsChain::CreateBeams(size_t count) {
    const engine::Template* source = _template.TryGet();
    if (!source)
        return;
    for (size_t i = 0; i < count; ++i) {
        BeamFX& beam = foundation::PoolingExt::Pool<BeamFX>(*source);
        // A beam that is already back in its pool gives an empty lease and is not stored, so fewer
        // than `count` beams may be added.
        PoolLease<BeamFX> lease(beam);
        if (lease)
            _beams.push_back(lease);
    }
}

void BeamsChain::UpdateBeams() {
    // A destroyed enemy takes its bones with it; a cleanup takes the beams back to their pool.
    std::erase_if(_links, [](const engine::Ref<engine::SceneObject>& link) { return !link; });
    std::erase_if(_beams, [](const PoolLease<BeamFX>& beam) { return !beam; });
    // Beam i joins links i and i + 1, so four links need three beams. The empty case is kept apart
    // because 0 - 1 would wrap round in size_t.
    const size_t needed = _links.empty() ? 0 : _links.size() - 1;
    if (_beams.size() < needed)
        CreateBeams(needed - _beams.size());
    // Without a template, or when the pool gives nothing lasting, there are fewer beams than
    // needed; this bound keeps the index inside both lists.
    const size_t drawn = std::min(needed, _beams.size());
    for (size_t i = 0; i < drawn; ++i) {
        BeamFX* beam = _beams[i].Get();
        beam->Owner().SetActive(true);
        beam->SetStart(_links[i]->Position());
        beam->SetEnd(_links[i + 1]->Position());
    }
    // Surplus beams go back from the end, so the ones placed above stay as they are.
    while (_beams.size() > needed) {
        _beams.back().Return();
        _beams.pop_back();
    }
}

void BeamsChainController::Describe(engine::Fields& fields) {
    fields.Required("conditionElement", _conditionElement);
    fields.Required("causeElement", _causeElement);
    fields.Required("beam", _beamTemplate);
}

void BeamsChainController::OnCreate() {
    _beamsChain = BeamsChain(_beamTemplate);
    foundation::Hub::EnemyConditionAdded.Subscribe(
        this, [this](const foundation::ConditonMessage& message) { OnConditionAdded(message); });
    foundation::Hub::EnemyConditionRemoved.Subscribe(
        this, [this](const foundation::ConditonMessage& message) { OnConditionRemoved(message); });
    foundation::Hub::Cleanup.Subscribe(this, [this] {
        _beamsChain.RemoveAllLinks();
        _conditionalTargets.clear();
    });
}

void BeamsChainController::OnUpdate() {
    _beamsChain.UpdateBeams();
}

void BeamsChainController::OnConditionAdded(const foundation::ConditonMessage& message) {
    ILevelLinks* level = LevelLinks::Current();
    Enemy* target = message.Target.TryGet();
    if (!level || !target || !level->EnemyIsActive(*target))
        return;
    // Going backwards, an erase shifts only entries that were already visited.
    for (size_t i = _conditionalTargets.size(); i-- > 0;) {
        Enemy* enemy = _conditionalTargets[i].TryGet();
        if (!enemy || !level->EnemyIsActive(*enemy))
            _conditionalTargets.erase(_conditionalTargets.begin() + static_cast<ptrdiff_t>(i));
    }
    const engine::Ref<foundation::Symbol>& element = message.Condition.Element;
    if (foundation::SameElement(element, _conditionElement)) {
        _conditionalTargets.emplace_back(target);
        return;
    }
    // The cause element works only on a target that already carries the condition element; on
    // others it neither links nor spreads.
    if (!foundation::SameElement(element, _causeElement) || !target->HasCondition(_conditionElement))
        return;
    _beamsChain.AddLink(target->Body().MiddleSpine().Owner());
    // Each application delivers a nested message to this controller, which may change the list: walk a copy.
    const std::vector<engine::Ref<Enemy>> targets = _conditionalTargets;
    for (const engine::Ref<Enemy>& conditional : targets) {
        if (Enemy* enemy = conditional.TryGet())
            enemy->ApplyCondition(message.Condition);
    }
}

void BeamsChainController::OnConditionRemoved(const foundation::ConditonMessage& message) {
    Enemy* target = message.Target.TryGet();
    if (!target)
        return;
    const engine::Ref<foundation::Symbol>& element = message.Condition.Element;
    if (foundation::SameElement(element, _conditionElement)) {
        auto found = std::find_if(_conditionalTargets.begin(), _conditionalTargets.end(),
                                  [&](const engine::Ref<Enemy>& e) { return e.TryGet() == target; });
        if (found != _conditionalTargets.end())
            _conditionalTargets.erase(found);
    } else if (foundation::SameElement(element, _causeElement)) {
        // This has to name the object that OnConditionAdded linked, the middle spine's owner, or
        // the link would not be found.
        _beamsChain.RemoveLink(target->Body().MiddleSpine().Owner());
    }
}

}  // namespace world

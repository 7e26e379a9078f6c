// The elemental chain reaction: enemies carrying one element are joined by beams when a second element strikes
// them, and the second element spreads to every one of them.
#pragma once

#include <vector>

#include "engine/content/content.h"
#include "engine/scene/component.h"
#include "foundation/data/symbol.h"
#include "foundation/records/combat_records.h"
#include "world/effects/beam_fx.h"
#include "world/environment/pooled_world_object.h"

namespace world {

class Enemy;

/// Draws one pooled beam between each two consecutive links, in the order the links were added. Links whose
/// objects are gone are dropped, and beams a cleanup took back are replaced.
class BeamsChain {
public:
    explicit BeamsChain(engine::Ref<engine::Template> beamTemplate = {}) : _template(std::move(beamTemplate)) {}

    /// Adds a link at the end; one already present is ignored.
    void AddLink(engine::SceneObject& link);
    void RemoveLink(const engine::SceneObject& link);
    void RemoveAllLinks() { _links.clear(); }
    /// Takes `count` more beams from the pool.
    void CreateBeams(size_t count);
    void UpdateBeams();

    size_t LinkCount() const { return _links.size(); }
    size_t BeamCount() const { return _beams.size(); }
    /// The beam at an index while it is still this chain's, else nullptr.
    BeamFX* Beam(size_t index) const { return index < _beams.size() ? _beams[index].Get() : nullptr; }

private:
    engine::Ref<engine::Template> _template;
    std::vector<engine::Ref<engine::SceneObject>> _links;
    std::vector<PoolLease<BeamFX>> _beams;
};

/// Collects the enemies that carry the condition element; when one of them is also struck by the cause element,
/// it joins the chain and the cause condition is applied to every collected enemy.
class BeamsChainController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    BeamsChain& Chain() { return _beamsChain; }
    const std::vector<engine::Ref<Enemy>>& ConditionalTargets() const { return _conditionalTargets; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void OnConditionAdded(const foundation::ConditonMessage& message);
    void OnConditionRemoved(const foundation::ConditonMessage& message);

    engine::Ref<foundation::Symbol> _conditionElement;
    engine::Ref<foundation::Symbol> _causeElement;
    engine::Ref<engine::Template> _beamTemplate;
    BeamsChain _beamsChain;
    std::vector<engine::Ref<Enemy>> _conditionalTargets;
};

}  // namespace world

// The look of a hand's model: the hand's own material on its skin, and the mirror image for the left side.
#pragma once

#include <vector>

#include "engine/render/render_components.h"
#include "engine/scene/component.h"
#include "foundation/data/hand_config.h"

namespace gameplay {

/// Dresses the parts of a hand model in the default material of the hand it belongs to (the AimHand or TapHand
/// above it), and mirrors the model for the left side: every object below it has its x position negated and its
/// turn about y and z reversed, so that one right-hand model of x-symmetric parts serves both sides.
class HandModel final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    bool IsMirrored() const { return _mirrored; }
    /// The parts that wear the hand's material.
    const std::vector<engine::Ref<engine::MeshRenderer>>& Parts() const { return _parts; }

protected:
    void OnCreate() override;

private:
    void Dress();
    void Mirror(engine::SceneObject& object);

    engine::Ref<foundation::HandConfigList> _handsList;
    std::vector<engine::Ref<engine::MeshRenderer>> _parts;
    bool _mirrored = false;
};

}  // namespace gameplay

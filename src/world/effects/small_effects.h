// Small animating components: a blend-shape ramp, a cycling text, and a switch that carries activation on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/render_components.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "foundation/update/updatable.h"

namespace world {

/// Blend-shape weights of one renderer, in percent (0 to 100). The renderer gets a mesh of its own on the first
/// write, so other renderers of the same mesh keep their shape.
class BlendShapes {
public:
    static void SetWeight(engine::MeshRenderer& renderer, int index, float percent);
    /// The weight in percent, 0 when the mesh has no such shape.
    static float Weight(const engine::MeshRenderer& renderer, int index);
};

/// Ramps one blend shape from a start to an end value over a duration each time it is enabled.
class BlendShapeAnimation final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void OnSystemUpdate(float deltaTime) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(float value);

    engine::Ref<engine::MeshRenderer> _renderer;
    int32_t _blendShapeIndex = 0;
    float _startValue = 0;
    float _endValue = 100;
    float _duration = 1;
    double _startTime = 0;
};

/// Shows its frames in turn, the whole cycle lasting `loopDuratrion` seconds.
class TextAnimation final : public engine::Component {
public:
    static constexpr float kDefaultLoopDuration = 0.5f;  // seconds

    void Describe(engine::Fields& fields) override;
    int FrameIndex() const { return _frameIndex; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    float Period() const;
    void Show();

    engine::Ref<engine::Text> _text;
    float _loopDuratrion = kDefaultLoopDuration;
    std::vector<std::string> _frames;
    int _frameIndex = 0;
    float _timer = 0;
};

/// Activates its targets when enabled and deactivates them when disabled.
class ActivationBroadcaster final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void AddTarget(engine::SceneObject& target);
    void RemoveTarget(engine::SceneObject& target);
    void ClearTargets() { _targets.clear(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetAll(bool active);

    std::vector<engine::Ref<engine::SceneObject>> _targets;
};

}  // namespace world

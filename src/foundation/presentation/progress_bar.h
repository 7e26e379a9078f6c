// Filled bars that move toward a target at a fixed speed, rows of them, and a timed fill of a set of images.
#pragma once

#include <functional>
#include <vector>

#include "engine/content/content.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "foundation/pooling/pool_element.h"
#include "foundation/update/updatable.h"

namespace foundation {

/// A filled image moving toward `_fillToValue` at `_fillSpeed` per second; may report arrival once.
class ProgressBarUI final : public engine::Component, public IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// Sets the target and drops any callback; instant sets the fill now.
    void ProgressChanged(float percentage, bool isInstant);
    /// Moves toward the target and runs `callback` on arrival.
    void ProgressChanged(float percentage, std::function<void()> callback);
    void OnSystemUpdate(float deltaTime) override;
    float Fill() const;
    bool IsMoving() const { return _moving; }

protected:
    void OnDisable() override;

private:
    void StartMoving();
    void StopMoving();

    float _fillSpeed = 1;
    engine::Ref<engine::Image> _progressBar;
    float _fillToValue = 0;
    std::function<void()> _callback;
    bool _moving = false;
};

/// One pooled segment of a multi-segment bar; never reclaimed by the automatic pooler.
class ProgressBarSegment final : public PooledComponent {
public:
    void Describe(engine::Fields& fields) override;
    void SetValue(float fillAmount, bool isInstant);
    void AttachTo(engine::SceneObject& parent);
    bool IsAvailable() const override { return false; }
    void Commission() override { Owner().SetActive(true); }
    void Decommission() override;

private:
    engine::Ref<ProgressBarUI> _progressBar;
};

/// A row of segments built from a pooled template.
class ProgressBarMultiSegmentUI final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void SetSegmentCount(int segmentCount);
    void FillFirst(int segmentCount, bool fillInstant, bool fillInstantZero);
    size_t SegmentCount() const { return _segments.size(); }

private:
    engine::Ref<engine::SceneObject> _content;
    engine::Ref<engine::Template> _segmentPrefab;
    std::vector<ProgressBarSegment*> _segments;
};

/// Fills (or empties) a set of images over a fixed time whenever it is enabled.
class ProgressAnimation final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _durarion = 6;
    bool _inverse = true;
    std::vector<engine::Ref<engine::Image>> _images;
};

}  // namespace foundation

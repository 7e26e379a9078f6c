// A short floating message that rises and fades, then hides itself.
#pragma once

#include <string>

#include "engine/animation/curve.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/update/updatable.h"

namespace foundation {

/// Moves its panel from `_startPos` to `_endPos` along `_posToLifetime` and fades it along `_alphaToLifetime`
/// over `_duration` seconds of game time.
class Popup final : public engine::Component, public IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void Show();
    void Show(const std::string& text);
    void SetText(const std::string& text);
    void OnSystemUpdate(float deltaTime) override;
    bool IsRunning() const { return _running; }

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::RectTransform> _root;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _text;
    engine::Vec2 _startPos{0, 0};
    engine::Vec2 _endPos{0, 500};
    float _duration = 2;
    engine::Curve _alphaToLifetime = engine::Curve::Line(0, 1, 1, 1);
    engine::Curve _posToLifetime = engine::Curve::Line(0, 0, 1, 1);
    double _startTime = 0;
    bool _running = false;
};

}  // namespace foundation

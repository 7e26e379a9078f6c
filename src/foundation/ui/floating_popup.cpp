/*
 * Plays a message panel's movement and fade from one start time. Show puts the panel at its start
 * and registers for system updates; each update works out position and opacity from the game time
 * elapsed, and the one that reaches full progress hides the panel and ends the updates. Another
 * Show during a run starts the motion over.
 */
#include "foundation/ui/floating_popup.h"

#include <algorithm>

#include "engine/core/time.h"
#include "foundation/presentation/tween_ext.h"
#include "foundation/update/update_system.h"

namespace foundation {

void Popup::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Optional("canvasGroup", _canvasGroup);
    fields.Optional("text", _text);
    fields.Optional("startPos", _startPos);
    fields.Optional("endPos", _endPos);
    fields.Optional("duration", _duration);
    fields.Optional("alphaToLifetime", _alphaToLifetime);
    fields.Optional("posToLifetime", _posToLifetime);
}

void Popup::OnCreate() {
    // A popup that starts inactive is created by its first show, which must not hide it again.
    if (_running)
        return;
    if (engine::RectTransform* root = _root.TryGet())
        root->Owner().SetActive(false);
}

void Popup::SetText(const std::string& text) {
    if (engine::Text* label = _text.TryGet())
        label->SetText(text);
}

void Popup::Show(const std::string& text) {
    SetText(text);
    Show();
}

void Popup::Show() {
    engine::RectTransform* root = _root.TryGet();
    if (!root)
        return;
    // Must come before SetActive, since activation may run OnCreate, which reads this flag.
    _running = true;
    root->Owner().SetActive(true);
    root->SetAnchoredPosition(_startPos);
    if (engine::CanvasGroup* group = _canvasGroup.TryGet())
        group->SetAlpha(_alphaToLifetime.Evaluate(0));
    _startTime = engine::Time::GameTime();
    UpdateSystem::StartUpdate(*this);
}

void Popup::OnSystemUpdate(float) {
    engine::RectTransform* root = _root.TryGet();
    float t = TweenExt::Progress(engine::Time::GameTime() - _startTime, _duration);
    if (root) {
        // The clamp keeps an overshooting curve from carrying the panel past either end; with the
        // default positions, 0.5 gives (0, 250).
        float along = std::clamp(_posToLifetime.Evaluate(t), 0.0f, 1.0f);
        root->SetAnchoredPosition(_startPos + (_endPos - _startPos) * along);
    }
    if (engine::CanvasGroup* group = _canvasGroup.TryGet())
        group->SetAlpha(_alphaToLifetime.Evaluate(t));
    // Tested after the end values are applied, so the curves always reach progress 1 before the
    // panel goes.
    if (t < 1)
        return;
    if (root)
        root->Owner().SetActive(false);
    _running = false;
    UpdateSystem::StopUpdate(*this);
}

}  // namespace foundation

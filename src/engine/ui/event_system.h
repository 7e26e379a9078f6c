// The event system: hit testing on the canvases and the dispatch of finger events to handlers.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/screen.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Button;
class Graphic;
class SceneObject;

/// The front-most graphic under a point.
struct UiHit {
    Ref<SceneObject> object;
    Ref<Graphic> graphic;
};

/// A button a finger can press now, for scripted players.
struct PressableButton {
    Ref<Button> button;
    std::string name;     ///< the object's name
    std::string text;     ///< the first label on it or below it
    Rect screenRect;      ///< screen points
    Vec2 screenPoint{0};  ///< where a tap hits it
};

/// A text that is drawn now.
struct VisibleText {
    std::string text;
    Rect screenRect;
};

/// Turns the frame's finger events into pointer events on the objects under the fingers. Several fingers work at
/// once, each with its own record. Hit testing runs front to back through the canvases (higher sorting order first,
/// then the later sibling first); the first raycast target found takes the event, so a full-screen backdrop blocks
/// everything behind it.
class EventSystem {
public:
    /// A press moves this far (canvas units) before it becomes a drag.
    static constexpr float kDragThreshold = 24;

    /// Dispatches the frame's finger events; the interface step calls it after the input step.
    static void Process();

    /// The live record of a finger that is down, or nullptr.
    static std::shared_ptr<PointerEventData> Pointer(int fingerId);
    /// The front-most raycast target under a screen point.
    static std::optional<UiHit> Raycast(const Vec2& screenPoint);
    /// The object a tap at a screen point would press (and click), or nullptr when it would hit nothing that reacts.
    static SceneObject* TapTarget(const Vec2& screenPoint);
    /// Buttons that are visible, interactable and not covered at their centre, in drawing order.
    static std::vector<PressableButton> PressableButtons();
    /// Texts drawn now with some opacity, in drawing order.
    static std::vector<VisibleText> VisibleTexts();

    /// The selected object (a text field being edited).
    static SceneObject* Selected();
    static void SetSelected(SceneObject* object);

    /// Forgets every record (a fresh game in the same process).
    static void Reset();
};

}  // namespace engine

/*
 * Routes finger input to interface objects. Process takes the queued finger events in order, and
 * Press, Move and Release hit-test the flattened canvas layers, find the nearest object that
 * handles the event and send it there. Per-finger data lives in shared state from press to release
 * and remembers the hovered, pressed and dragged objects between events. The same layers also
 * answer queries about what can be tapped and which texts show. Layouts must be rebuilt before hit
 * testing, which Process and those queries do first.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_nodes.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

struct EventState {
    std::map<int, std::shared_ptr<PointerEventData>> pointers;  // by finger id, so dispatch order is fixed
    Ref<SceneObject> selected;
};

EventState& State() {
    static EventState state;
    return state;
}

// The handler may be used only when this returns true: it stays untouched for a disabled component
// and is null when the interface is not implemented.
template <class I>
bool TakesEvents(Component& component, I*& handler) {
    if (component.IsDestroying() || !component.IsEnabled())
        return false;
    handler = dynamic_cast<I*>(&component);
    return handler && handler->AcceptsPointer();
}

/// The nearest object at or above `from` with an enabled component that takes events of one of the interfaces.
template <class... I>
SceneObject* FindHandler(SceneObject* from) {
    for (SceneObject* object = from; object; object = object->Parent()) {
        // An inactive object is passed over, but the climb goes on to its parents.
        if (!object->IsActiveInHierarchy())
            continue;
        for (const auto& component : object->Components()) {
            auto takes = [&]<class One>(One*) {
                One* handler = nullptr;
                return TakesEvents(*component, handler);
            };
            // The null pointers only carry the interface types into the lambda, and the fold stops
            // at the first one that matches.
            if ((takes(static_cast<I*>(nullptr)) || ...))
                return object;
        }
    }
    return nullptr;
}

/// Calls every component of `object` that takes events of interface I; an exception is logged, not passed on.
template <class I, class Fn>
void Send(SceneObject* object, Fn&& call) {
    if (!object)
        return;
    // Handlers may add, remove or disable components, so the loop runs over a snapshot of handles
    // and looks each up again just before its call. A component disabled by an earlier handler is
    // thus skipped, and one added meanwhile is not called.
    std::vector<ObjectHandle> handles;
    for (const auto& component : object->Components())
        handles.push_back(component->Handle());
    for (ObjectHandle handle : handles) {
        auto* component = dynamic_cast<Component*>(Object::Find(handle));
        I* handler = nullptr;
        if (!component || !TakesEvents(*component, handler))
            continue;
        try {
            call(*handler);
        } catch (const std::exception& error) {
            Log::Error("{}Unhandled exception in a pointer handler: {}", component->LogPrefix(), error.what());
        }
    }
}

// Lists the object itself first and its root last; null gives an empty list.
std::vector<SceneObject*> Chain(SceneObject* object) {
    std::vector<SceneObject*> chain;
    for (; object; object = object->Parent())
        chain.push_back(object);
    return chain;
}

bool Contains(const std::vector<SceneObject*>& list, SceneObject* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

/// Sends exits to the objects the finger left and enters to those it reached (outermost first).
void UpdateHover(PointerEventData& pointer, SceneObject* now) {
    SceneObject* before = pointer.hovered.TryGet();
    if (before == now)
        return;
    std::vector<SceneObject*> oldChain = Chain(before), newChain = Chain(now);
    // Ancestors common to both chains hear nothing: going from A/B/C to A/B/D sends one exit to C
    // and one enter to D. Exits run from the innermost object outwards.
    for (SceneObject* object : oldChain) {
        if (!Contains(newChain, object))
            Send<IPointerExitHandler>(object, [&](auto& h) { h.OnPointerExit(pointer); });
    }
    // Stored between the two rounds, so enter handlers already find the new object in the pointer
    // data.
    pointer.hovered = now;
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        if (!Contains(oldChain, *it))
            Send<IPointerEnterHandler>(*it, [&](auto& h) { h.OnPointerEnter(pointer); });
    }
}

std::optional<UiHit> HitTest(const std::vector<detail::UiLayer>& layers, const Vec2& canvasPoint) {
    // Both lists run back to front, so walking them in reverse meets the frontmost object first,
    // and children before their parents.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        for (auto node = layer->nodes.rbegin(); node != layer->nodes.rend(); ++node) {
            // Skips this node alone. Children are nodes of their own and were tested earlier with
            // their own combined settings.
            if (!node->group.blocksRaycasts || (node->hitClipped && !node->hitClip.Contains(canvasPoint)))
                continue;
            std::vector<Graphic*> graphics;
            node->object->GetComponents(graphics);
            for (Graphic* graphic : graphics) {
                if (!graphic->IsEnabled() || !graphic->RaycastTarget())
                    continue;
                // The point is taken back into the object's local space, so rotated and scaled
                // rectangles are tested by their true outline instead of a bounding box.
                Vec2 local(glm::inverse(node->placement.toCanvas) * Vec4(canvasPoint, 0, 1));
                const Rect& rect = node->placement.localRect;
                if (rect.Contains(local) && graphic->IsRaycastLocationValid(local, rect))
                    return UiHit{node->object, graphic};
            }
        }
    }
    return std::nullopt;
}

SceneObject* HitObject(const Vec2& screenPoint) {
    // Raycast collects the layers again, so each hit test sees changes that handlers of earlier
    // events made to the tree.
    std::optional<UiHit> hit = EventSystem::Raycast(screenPoint);
    return hit ? hit->object.TryGet() : nullptr;
}

void Press(int fingerId, const Vec2& position) {
    EventState& state = State();
    auto pointer = std::make_shared<PointerEventData>();
    pointer->fingerId = fingerId;
    pointer->position = pointer->pressPosition = position;
    pointer->pressTime = Time::UnscaledTime();
    // Registered before any handler runs, so a handler can already find the pointer by its finger
    // id.
    state.pointers[fingerId] = pointer;
    SceneObject* hit = HitObject(position);
    pointer->rawPressed = hit;
    // Enter comes before down: a Selectable then already lists the finger as hovering and shows
    // the press at once.
    UpdateHover(*pointer, hit);
    // The press goes to the nearest object that reacts to a press or a click, so that a click can follow it.
    SceneObject* press = FindHandler<IPointerDownHandler, IPointerClickHandler>(hit);
    // Pressing anywhere but on the selected object clears the selection. This happens before the
    // down event, so a down handler can select its own object without losing it again here.
    if (state.selected && state.selected.TryGet() != press)
        EventSystem::SetSelected(nullptr);
    Send<IPointerDownHandler>(press, [&](auto& h) { h.OnPointerDown(*pointer); });
    pointer->pressed = press;
    pointer->eligibleForClick = press != nullptr;
    // The drag target is searched separately from the press target, so a button inside a draggable
    // parent can be pressed while the parent waits for a drag.
    SceneObject* drag = FindHandler<IDragHandler>(hit);
    pointer->dragTarget = drag;
    Send<IInitializePotentialDragHandler>(drag, [&](auto& h) { h.OnInitializePotentialDrag(*pointer); });
}

void Move(PointerEventData& pointer, const Vec2& position) {
    // Must precede the next line, which overwrites the previous position.
    pointer.delta = position - pointer.position;
    pointer.position = position;
    UpdateHover(pointer, HitObject(position));
    SceneObject* drag = pointer.dragTarget.TryGet();
    if (!pointer.dragging && drag) {
        // Measured in a straight line from the press point and in canvas units, so the threshold
        // does not depend on the screen's resolution.
        float moved = glm::length(Canvas::ScreenToCanvas(position - pointer.pressPosition));
        if (moved >= EventSystem::kDragThreshold) {
            // Begin-drag handlers run while `dragging` is still false; it is set once they return.
            Send<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(pointer); });
            pointer.dragging = true;
            // The drag takes the press over: the control under the finger lets go and will not click.
            SceneObject* pressed = pointer.pressed.TryGet();
            // An object that is both pressed and dragged keeps its press and gets its up event on
            // release. The click is lost in either case.
            if (pressed && pressed != drag) {
                Send<IPointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(pointer); });
                pointer.pressed = nullptr;
            }
            pointer.eligibleForClick = false;
        }
    }
    // The move that starts a drag also delivers its first drag event.
    if (pointer.dragging && drag)
        Send<IDragHandler>(drag, [&](auto& h) { h.OnDrag(pointer); });
}

void Release(int fingerId, const Vec2& position, bool cancelled) {
    EventState& state = State();
    auto found = state.pointers.find(fingerId);
    // An up or cancel for a finger that is not tracked is ignored.
    if (found == state.pointers.end())
        return;
    // This copy keeps the data alive after the entry is erased. Erasing first means Pointer() no
    // longer finds the finger while the handlers below run.
    std::shared_ptr<PointerEventData> pointer = found->second;
    state.pointers.erase(found);
    pointer->delta = position - pointer->position;
    pointer->position = position;
    SceneObject* hit = HitObject(position);
    SceneObject* pressed = pointer->pressed.TryGet();
    // Sent even when the touch was cancelled or the finger has left the control, so that a held
    // control always lets go.
    Send<IPointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(*pointer); });
    SceneObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
    // Press and release may hit different children as long as both lead to the same object: down
    // on a button's label and up on its icon is a click. If the press went to a nearer object that
    // handles only down events, the targets differ and no click follows.
    if (!cancelled && pointer->eligibleForClick && pressed && pressed == clickTarget)
        Send<IPointerClickHandler>(clickTarget, [&](auto& h) { h.OnPointerClick(*pointer); });
    // A cancelled drag gets its end event too, and its handlers still see `dragging` set.
    if (pointer->dragging)
        Send<IEndDragHandler>(pointer->dragTarget.TryGet(), [&](auto& h) { h.OnEndDrag(*pointer); });
    pointer->dragging = false;
    // Leaving for nothing sends exits to the whole hovered chain, after the up and click events.
    UpdateHover(*pointer, nullptr);
    pointer->released = true;
}

}  // namespace

Vec2 PointerEventData::CanvasPosition() const {
    return Canvas::ScreenToCanvas(position);
}

void EventSystem::Process() {
    // Brings rectangles up to date before the first hit test of this batch.
    LayoutRebuilder::RebuildDirty();
    for (const FingerEvent& event : Input::FingerEvents()) {
        switch (event.action) {
            case FingerAction::Down: {
                // A second down for a tracked finger first ends the old press as cancelled, so the
                // old target gets its up event but no click.
                if (State().pointers.count(event.id))
                    Release(event.id, event.position, true);
                Press(event.id, event.position);
                break;
            }
            case FingerAction::Move:
                // The local shared pointer keeps the data alive should a handler cause the entry
                // to be removed.
                if (auto pointer = Pointer(event.id))
                    Move(*pointer, event.position);
                break;
            case FingerAction::Up:
                Release(event.id, event.position, false);
                break;
            case FingerAction::Cancel:
                Release(event.id, event.position, true);
                break;
        }
    }
}

std::shared_ptr<PointerEventData> EventSystem::Pointer(int fingerId) {
    auto found = State().pointers.find(fingerId);
    return found == State().pointers.end() ? nullptr : found->second;
}

std::optional<UiHit> EventSystem::Raycast(const Vec2& screenPoint) {
    return HitTest(detail::CollectLayers(), Canvas::ScreenToCanvas(screenPoint));
}

// Finds the object a press at this point would go to, by the same search as Press, but sends no
// events.
SceneObject* EventSystem::TapTarget(const Vec2& screenPoint) {
    LayoutRebuilder::RebuildDirty();
    SceneObject* hit = HitObject(screenPoint);
    return FindHandler<IPointerDownHandler, IPointerClickHandler>(hit);
}

std::vector<PressableButton> EventSystem::PressableButtons() {
    LayoutRebuilder::RebuildDirty();
    const std::vector<detail::UiLayer>& layers = detail::CollectLayers();
    std::vector<PressableButton> buttons;
    float scale = Canvas::ScaleFactor();
    for (const detail::UiLayer& layer : layers) {
        for (const detail::UiNode& node : layer.nodes) {
            Button* button = node.object->GetComponent<Button>();
            if (!button || !button->IsEnabled() || !button->IsInteractable() || node.group.alpha <= 0)
                continue;
            Rect canvasRect = node.placement.ToCanvas(node.placement.localRect);
            if (node.hitClipped)
                canvasRect = canvasRect.Intersection(node.hitClip);
            if (canvasRect.width <= 0 || canvasRect.height <= 0)
                continue;
            Vec2 point = canvasRect.Center() * scale;
            // Tests against the list already in hand. Raycast would collect again and rebuild the
            // very layers this loop is walking.
            std::optional<UiHit> hit = HitTest(layers, canvasRect.Center());
            // The button counts only if its visible centre is in view and a tap there would reach
            // it. A hit on a child graphic qualifies, because the search climbs to the nearest
            // click handler.
            if (!Screen::InView(point) || !hit ||
                FindHandler<IPointerClickHandler>(hit->object.TryGet()) != node.object)
                continue;
            const Text* label = node.object->GetComponentInChildren<Text>();
            Rect screenRect{canvasRect.x * scale, canvasRect.y * scale, canvasRect.width * scale,
                            canvasRect.height * scale};
            buttons.push_back({button, node.object->Name(), label ? label->GetText() : "", screenRect, point});
        }
    }
    return buttons;
}

std::vector<VisibleText> EventSystem::VisibleTexts() {
    LayoutRebuilder::RebuildDirty();
    std::vector<VisibleText> texts;
    float scale = Canvas::ScaleFactor();
    for (const detail::UiLayer& layer : detail::CollectLayers()) {
        for (const detail::UiNode& node : layer.nodes) {
            const Text* text = node.object->GetComponent<Text>();
            if (!text || !text->IsEnabled() || text->GetText().empty() || text->DrawColor(node.group.alpha).a <= 0)
                continue;
            Rect rect = node.placement.ToCanvas(node.placement.localRect);
            // Uses the drawing clip rather than the touch clip, so the rectangle is the part left
            // by rectangle masks. Texts come out in drawing order, back to front.
            if (node.placement.clipped)
                rect = rect.Intersection(node.placement.clip);
            if (rect.width <= 0 || rect.height <= 0)
                continue;
            texts.push_back(
                {text->GetText(), {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale}});
        }
    }
    return texts;
}

SceneObject* EventSystem::Selected() {
    return State().selected.TryGet();
}

void EventSystem::SetSelected(SceneObject* object) {
    EventState& state = State();
    SceneObject* previous = state.selected.TryGet();
    if (previous == object)
        return;
    // Stored before the deselect event, so a handler that asks for the selection gets the new
    // object. Passing null clears it.
    state.selected = object;
    Send<IDeselectHandler>(previous, [](auto& h) { h.OnDeselect(); });
}

void EventSystem::Reset() {
    // Drops tracked fingers and the selection without sending up, exit or deselect events.
    State() = EventState{};
}

}  // namespace engine

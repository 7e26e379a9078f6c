/*
 * Turns queued raw events into the input state of one frame. The Inject calls only append to the
 * queue; BeginFrame clears the last frame's results, applies the queue in order, moves the
 * key-driven fingers and finally handles a loss of focus. The getters read one shared state, and
 * those that return references expose its live containers, whose contents change with the next
 * BeginFrame. Text input is the exception to the queue: starting or stopping it takes effect at
 * once.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <variant>

#include "engine/core/process.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/input/window_events.h"
#include "engine/scene/frame.h"

namespace engine {

namespace {

// The point stays a viewport fraction until the event is applied, so it is converted with the view
// size of that moment.
struct RawFinger {
    FingerAction action;
    int id;
    Vec2 viewport;
};
struct RawKey {
    Key key;
    bool down;
};
struct RawText {
    std::string text;
};
struct RawFocus {
    bool focused;
};
struct RawQuit {};
using RawEvent = std::variant<RawFinger, RawKey, RawText, RawFocus, RawQuit>;

constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

/// One key-driven finger: which keys steer it and where on the view it goes down. It goes down in the middle of its
/// half, which gives it to that half's hand, and is then dragged anywhere in the view as a thumb may be, so that a
/// hold reaches as far as a drag can count.
struct KeyFinger {
    int id;
    Key up, down, left, right;
    float centreX;  // viewport fraction of the half it goes down on
};
constexpr KeyFinger kKeyFingers[] = {
    {Input::kLeftKeysFinger, Key::W, Key::S, Key::A, Key::D, 0.25f},
    {Input::kRightKeysFinger, Key::Up, Key::Down, Key::Left, Key::Right, 0.75f},
};

struct InputState {
    std::vector<RawEvent> queue;
    std::vector<FingerEvent> events;
    // Holds the fingers that are down, in the order they went down, with at most one entry for
    // each id.
    std::vector<Finger> fingers;
    // Held lasts from frame to frame, while pressed and released last for one. A key tapped within
    // a single frame sets both of those and ends up not held.
    std::array<bool, kKeyCount> held{};
    std::array<bool, kKeyCount> pressed{};
    std::array<bool, kKeyCount> released{};
    std::string typed;
    std::optional<bool> focusChange;
    bool focused = true;
    bool quit = false;
    bool textInput = false;
    bool windowEvents = false;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
InputState& State() {
    static InputState state;
    return state;
}

size_t KeyIndex(Key key) {
    return static_cast<size_t>(key);
}

// The pointer leads into the finger list and is good only until a finger is added or removed.
Finger* Find(int id) {
    auto& fingers = State().fingers;
    auto it = std::find_if(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.id == id; });
    return it == fingers.end() ? nullptr : &*it;
}

void ApplyFinger(const RawFinger& raw) {
    InputState& state = State();
    Vec2 point = Screen::ViewportToScreen(raw.viewport);
    Finger* finger = Find(raw.id);
    switch (raw.action) {
        case FingerAction::Down:
            if (finger)
                return;  // already down: a repeated press of the same id changes nothing
            state.fingers.push_back({raw.id, point, point, Vec2(0)});
            break;
        case FingerAction::Move:
            // Moving a finger that is not down, or moving it to where it already is, records no
            // event.
            if (!finger || finger->position == point)
                return;
            // Several moves in one frame add up: from x 100 to 110 and then to 125 gives two
            // events and a delta of 25.
            finger->delta += point - finger->position;
            finger->position = point;
            break;
        case FingerAction::Up:
        case FingerAction::Cancel:
            if (!finger)
                return;
            // Up and Cancel carry no real point, so the event reports the last known position. It
            // is copied before the erase, which invalidates the pointer.
            point = finger->position;
            std::erase_if(state.fingers, [&](const Finger& f) { return f.id == raw.id; });
            break;
    }
    state.events.push_back({raw.action, raw.id, point});
}

void Apply(const RawEvent& event) {
    InputState& state = State();
    if (auto* finger = std::get_if<RawFinger>(&event)) {
        ApplyFinger(*finger);
    } else if (auto* key = std::get_if<RawKey>(&event)) {
        size_t index = KeyIndex(key->key);
        // A repeated down without an up between is dropped, so holding a key counts as one press.
        if (state.held[index] == key->down)
            return;
        state.held[index] = key->down;
        (key->down ? state.pressed : state.released)[index] = true;
    } else if (auto* text = std::get_if<RawText>(&event)) {
        if (state.textInput)
            state.typed += text->text;
    } else if (auto* focus = std::get_if<RawFocus>(&event)) {
        if (state.focused != focus->focused)
            state.focusChange = focus->focused;
        state.focused = focus->focused;
    } else {
        // Quit is the only kind left here. A new kind of raw event needs its own branch above, or
        // it would be taken for a quit.
        state.quit = true;
    }
}

/// Holds a finger while any of its keys is held and drags it along the held directions, inside its half.
void DriveKeyFinger(const KeyFinger& keys, float deltaSeconds) {
    InputState& state = State();
    auto held = [&](Key key) { return state.held[KeyIndex(key)]; };
    // Active text input counts as no key held, so a key-driven finger that is already down is
    // lifted.
    bool anyHeld = !state.textInput && (held(keys.up) || held(keys.down) || held(keys.left) || held(keys.right));
    const Finger* finger = Find(keys.id);
    if (!anyHeld) {
        if (finger)
            ApplyFinger({FingerAction::Up, keys.id, Vec2(0)});
        return;
    }
    if (!finger) {
        // The first frame only presses; dragging starts on the next one.
        ApplyFinger({FingerAction::Down, keys.id, Vec2(keys.centreX, 0.5f)});
        return;
    }
    // Opposite keys cancel out, leaving the finger down but still.
    Vec2 direction(float(held(keys.right)) - float(held(keys.left)), float(held(keys.up)) - float(held(keys.down)));
    if (direction == Vec2(0))
        return;
    Vec2 viewport = Screen::ScreenToViewport(finger->position);
    // A frame of 0.02 s gives 0.5 * 0.02 = 0.01 of the view's width, which is 0.01 * kAspect of
    // its height.
    float step = Input::kKeyFingerSpeed * deltaSeconds;
    // Both axes move by the same fraction of the view's width, so a diagonal looks diagonal on screen.
    Vec2 moved = viewport + math::Normalized(direction) * step * Vec2(1, Screen::kAspect);
    moved = glm::clamp(moved, Vec2(0), Vec2(1));
    ApplyFinger({FingerAction::Move, keys.id, moved});
}

}  // namespace

void Input::Install() {
    Process::AddReset("input", [] { Input::Reset(); });
    // The unscaled delta keeps key-driven fingers moving at full speed when game time is slowed or
    // stopped.
    Frame::AddSystem(FramePhase::Input, "input", [] { Input::BeginFrame(Time::UnscaledDeltaTime()); });
}

void Input::EnableWindowEvents() {
    State().windowEvents = true;
}

void Input::BeginFrame(float unscaledDelta) {
    InputState& state = State();
    // Pumped before the queue is taken, so events that arrive now count for this frame.
    if (state.windowEvents)
        detail::PumpWindowEvents();
    state.events.clear();
    state.pressed.fill(false);
    state.released.fill(false);
    state.typed.clear();
    state.focusChange.reset();
    for (Finger& finger : state.fingers)
        finger.delta = Vec2(0);
    std::vector<RawEvent> queue;
    // Swapping empties the shared queue, so each event is applied once and anything queued during
    // the loop waits for the next frame.
    queue.swap(state.queue);
    for (const RawEvent& event : queue)
        Apply(event);
    // Runs after the queue, so keys that went down or up this frame already count.
    for (const KeyFinger& keys : kKeyFingers)
        DriveKeyFinger(keys, unscaledDelta);
    // An empty optional does not equal false, so this holds only when focus was really lost this
    // frame.
    if (state.focusChange == false) {
        // Fingers do not survive a loss of focus: the release would never arrive.
        std::vector<Finger> lost = state.fingers;
        // Goes through a copy because each cancel erases from the live list.
        for (const Finger& finger : lost)
            ApplyFinger({FingerAction::Cancel, finger.id, Vec2(0)});
        // Without this, a key still marked as held would put its finger down again next frame.
        // These keys are not reported as released.
        state.held.fill(false);
    }
}

const std::vector<FingerEvent>& Input::FingerEvents() {
    return State().events;
}

const std::vector<Finger>& Input::Fingers() {
    return State().fingers;
}

const Finger* Input::FindFinger(int id) {
    return Find(id);
}

bool Input::IsKeyHeld(Key key) {
    return State().held[KeyIndex(key)];
}

bool Input::WasKeyPressed(Key key) {
    return State().pressed[KeyIndex(key)];
}

bool Input::WasKeyReleased(Key key) {
    return State().released[KeyIndex(key)];
}

const std::string& Input::TypedText() {
    return State().typed;
}

void Input::StartTextInput() {
    InputState& state = State();
    if (state.textInput)
        return;
    state.textInput = true;
    if (state.windowEvents)
        detail::SetWindowTextInput(true);
}

void Input::StopTextInput() {
    InputState& state = State();
    if (!state.textInput)
        return;
    state.textInput = false;
    if (state.windowEvents)
        detail::SetWindowTextInput(false);
}

bool Input::IsTextInputActive() {
    return State().textInput;
}

std::optional<bool> Input::FocusChange() {
    return State().focusChange;
}

bool Input::HasFocus() {
    return State().focused;
}

bool Input::QuitRequested() {
    return State().quit;
}

void Input::InjectFingerDown(int id, const Vec2& viewportPoint) {
    State().queue.emplace_back(RawFinger{FingerAction::Down, id, viewportPoint});
}

void Input::InjectFingerMove(int id, const Vec2& viewportPoint) {
    State().queue.emplace_back(RawFinger{FingerAction::Move, id, viewportPoint});
}

void Input::InjectFingerUp(int id) {
    State().queue.emplace_back(RawFinger{FingerAction::Up, id, Vec2(0)});
}

void Input::InjectFingerCancel(int id) {
    State().queue.emplace_back(RawFinger{FingerAction::Cancel, id, Vec2(0)});
}

void Input::InjectKeyDown(Key key) {
    State().queue.emplace_back(RawKey{key, true});
}

void Input::InjectKeyUp(Key key) {
    State().queue.emplace_back(RawKey{key, false});
}

void Input::InjectText(std::string text) {
    State().queue.emplace_back(RawText{std::move(text)});
}

void Input::InjectFocus(bool focused) {
    State().queue.emplace_back(RawFocus{focused});
}

void Input::InjectQuit() {
    State().queue.emplace_back(RawQuit{});
}

void Input::Reset() {
    // The window outlives a reset, so its events must go on being read.
    bool windowEvents = State().windowEvents;
    State() = InputState{};
    State().windowEvents = windowEvents;
}

}  // namespace engine

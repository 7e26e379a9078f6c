// Tweens and sequences: time-based animation of positions, rotations, scales and any value reached through a
// getter and a setter, with delays, eases, loops, callbacks and safe handles.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_value.h"

namespace engine {

class SceneObject;

/// How a tween with more than one loop plays each further loop.
enum class LoopType {
    Restart,      ///< from the start again
    Yoyo,         ///< backwards and forwards in turn
    Incremental,  ///< onwards from the end of the last loop (tweens; sequences restart)
};

/// How a rotation tween turns towards Euler angles.
enum class RotateMode {
    Fast,           ///< the shortest way to the end rotation
    FastBeyond360,  ///< through every angle between the start and end Euler angles (a 360-degree spin spins)
};

/// How a path tween passes through its points.
enum class PathType {
    Linear,      ///< straight lines between the points
    CatmullRom,  ///< a smooth curve through every point
};

/// What a path tween is set up with; the path starts at the object's position when the tween starts.
struct PathOptions {
    PathType type = PathType::Linear;
    /// The points are local positions (relative to the parent) instead of world positions.
    bool local = false;
    /// Turns the object to look along the path as it moves.
    bool orient = false;
};

/// A safe handle to a tween or a sequence: a slot and a generation, so a handle to a finished tween is merely
/// inactive and never dangles. The setters return the handle for chaining and do nothing on an inactive one.
/// Set duration, delay, loops and speed before a tween goes into a sequence; a nested tween is driven by its
/// sequence and ignores Play, Pause, Goto and the like.
class TweenHandle {
public:
    TweenHandle() = default;

    /// Still in the engine: not killed (a completed tween that is not auto-killed stays active).
    bool IsActive() const;
    /// Active, not paused and not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds played, without the delay and including earlier loops.
    float Elapsed() const;
    /// Seconds of one loop (for a speed-based tween known once it starts).
    float Duration() const;
    int CompletedLoops() const;

    TweenHandle SetEase(Ease ease, EaseShape shape = {}) const;
    /// A curve of its own, from progress in [0, 1] to the eased share (0 at the start and 1 at the end).
    TweenHandle SetEase(std::function<float(float)> curve) const;
    TweenHandle SetDelay(float seconds) const;
    /// Number of loops; -1 loops forever (not inside a sequence).
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// The end value is an offset from the start value.
    TweenHandle SetRelative(bool relative = true) const;
    /// Plays from the given end value to the current value, which is written at once.
    TweenHandle From(bool relative = false) const;
    /// The duration given is a speed in units (or degrees) per second; the duration follows from the distance.
    TweenHandle SetSpeedBased(bool speedBased = true) const;
    /// Runs on unscaled time, so it plays on while the game's time scale is 0 (menus over a paused game).
    TweenHandle SetUpdate(bool ignoreTimeScale) const;
    TweenHandle SetTimeScale(float scale) const;
    /// Kept after completion (for replay with Restart) when false; killed on completion by default.
    TweenHandle SetAutoKill(bool autoKill) const;

    /// Callbacks, each tied to an owner and never called once that owner is destroyed (nullptr: tied to the
    /// process). The forms without an owner tie them to the tween's target.
    TweenHandle OnStart(const Object* owner, std::function<void()> callback) const;
    TweenHandle OnUpdate(const Object* owner, std::function<void()> callback) const;
    TweenHandle OnStepComplete(const Object* owner, std::function<void()> callback) const;
    TweenHandle OnComplete(const Object* owner, std::function<void()> callback) const;
    TweenHandle OnKill(const Object* owner, std::function<void()> callback) const;
    TweenHandle OnStart(std::function<void()> callback) const;
    TweenHandle OnUpdate(std::function<void()> callback) const;
    TweenHandle OnStepComplete(std::function<void()> callback) const;
    TweenHandle OnComplete(std::function<void()> callback) const;
    TweenHandle OnKill(std::function<void()> callback) const;

    void Pause() const;
    void Play() const;
    void TogglePause() const;
    /// Back to the start (values too) and paused.
    void Rewind() const;
    /// Back to the start and playing.
    void Restart() const;
    /// Jumps to `seconds` after the delay without firing the callbacks on the way; reaching the end completes it.
    void Goto(float seconds, bool andPlay = false) const;
    /// Jumps to the end (the end of the current loop when looping forever), firing the callbacks on the way and
    /// the completion.
    void Complete() const;
    /// Removes the tween; with `complete` it first jumps to the end as Complete does.
    void Kill(bool complete = false) const;

    uint32_t Index() const { return _index; }
    uint32_t Generation() const { return _generation; }
    bool operator==(const TweenHandle&) const = default;

protected:
    friend class Tweens;
    TweenHandle(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}

    uint32_t _index = 0;
    uint32_t _generation = 0;
};

/// A timeline of tweens, intervals and callbacks that plays as one tween (with its own delay, ease and loops).
/// It is built before it first plays; a tween put into it is driven by it from then on.
class Sequence : public TweenHandle {
public:
    Sequence() = default;

    /// Adds a tween (or sequence) after everything so far.
    Sequence& Append(TweenHandle tween);
    /// Adds a tween starting together with the last one appended, prepended or inserted.
    Sequence& Join(TweenHandle tween);
    /// Adds a tween at a time from the start of the sequence.
    Sequence& Insert(float seconds, TweenHandle tween);
    /// Adds a tween at the start, moving everything else later.
    Sequence& Prepend(TweenHandle tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    /// A callback at the current end, or at a time; tied to `owner` (nullptr: to the process).
    Sequence& AppendCallback(const Object* owner, std::function<void()> callback);
    Sequence& InsertCallback(float seconds, const Object* owner, std::function<void()> callback);

private:
    friend class Tweens;
    using TweenHandle::TweenHandle;
};

/// The tween engine: creates tweens, steps them once a frame and controls them by target.
class Tweens {
public:
    /// Registers the tween step with the frame loop and the reset with the process; call once when the game is
    /// assembled (again after Frame::Reset).
    static void Install();
    /// Kills every tween without callbacks (a fresh game in the same process).
    static void Reset();
    /// Steps every playing tween; the frame loop calls it with the frame's scaled and unscaled time.
    static void Advance(float scaledDelta, float unscaledDelta);

    // Scene objects ------------------------------------------------------------------------------------------
    static TweenHandle Move(SceneObject& target, const Vec3& position, float duration);
    static TweenHandle MoveLocal(SceneObject& target, const Vec3& position, float duration);
    /// One axis (0 x, 1 y, 2 z) of the world or local position; the other two are left as they are.
    static TweenHandle MoveAxis(SceneObject& target, int axis, float value, float duration);
    static TweenHandle MoveLocalAxis(SceneObject& target, int axis, float value, float duration);
    static TweenHandle Rotate(SceneObject& target, const Vec3& eulerDegrees, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle RotateLocal(SceneObject& target, const Vec3& eulerDegrees, float duration,
                                   RotateMode mode = RotateMode::Fast);
    static TweenHandle RotateQuaternion(SceneObject& target, const Quat& rotation, float duration);
    static TweenHandle RotateLocalQuaternion(SceneObject& target, const Quat& rotation, float duration);
    static TweenHandle Scale(SceneObject& target, const Vec3& scale, float duration);
    static TweenHandle Scale(SceneObject& target, float uniformScale, float duration);
    /// Moves through `points` (from where the object is when the tween starts) at an even speed.
    static TweenHandle Path(SceneObject& target, std::vector<Vec3> points, float duration, PathOptions options = {});

    // Any value ----------------------------------------------------------------------------------------------
    /// Tweens a value through a getter and a setter; `target` (may be nullptr) names the tween for Kill and
    /// Complete by target, and the tween ends without another call once it is destroyed.
    template <class T>
    static TweenHandle To(const Object* target, std::function<T()> getter, std::function<void(const T&)> setter, T end,
                          float duration) {
        return Create(target, std::make_unique<ValuePlugin<T>>(std::move(getter), std::move(setter), end), duration);
    }
    /// A value from `from` to `to` handed to `onValue` every step (a counter counting up, a fill).
    static TweenHandle Float(const Object* target, float from, float to, float duration,
                             std::function<void(float)> onValue);
    /// Interface hooks: a rectangle's size and anchored position and a group's transparency.
    static TweenHandle Size(const Object* target, std::function<Vec2()> getter, std::function<void(const Vec2&)> setter,
                            Vec2 end, float duration) {
        return To<Vec2>(target, std::move(getter), std::move(setter), end, duration);
    }
    static TweenHandle AnchoredPosition(const Object* target, std::function<Vec2()> getter,
                                        std::function<void(const Vec2&)> setter, Vec2 end, float duration) {
        return To<Vec2>(target, std::move(getter), std::move(setter), end, duration);
    }
    static TweenHandle Alpha(const Object* target, std::function<float()> getter,
                             std::function<void(const float&)> setter, float end, float duration) {
        return To<float>(target, std::move(getter), std::move(setter), end, duration);
    }
    /// An empty sequence; `target` as for a tween.
    static Sequence CreateSequence(const Object* target = nullptr);
    /// A tween of a custom property.
    static TweenHandle Create(const Object* target, std::unique_ptr<TweenPlugin> plugin, float duration);

    // By target ----------------------------------------------------------------------------------------------
    /// Kills every tween and sequence whose target is `target`, completing them first when asked; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int Complete(const Object* target);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    /// Whether a tween of this target is active (and, when asked, playing).
    static bool IsTweening(const Object* target, bool alsoPaused = false);
    static void KillAll(bool complete = false);
    /// Number of active tweens and sequences outside sequences.
    static size_t ActiveCount();

private:
    friend class TweenHandle;
    friend class Sequence;
};

}  // namespace engine

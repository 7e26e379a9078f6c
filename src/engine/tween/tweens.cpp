/*
 * Plays tweens and sequences from one shared pool of records, which handles name by slot and
 * generation. Each frame Advance adds a delta to the clock of the outermost records that are
 * playing, and MoveTo turns the clock into a played time for Walk, which goes loop by loop with
 * callbacks, or Jump, which goes straight there. Both reach ShowLoop, which eases the time and
 * applies a plugin or moves a sequence's children through MoveTo again. Killing marks a record and
 * queues its slot; Flush recycles slots once no Busy scope is open, so references outlive
 * callbacks.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/process.h"
#include "engine/core/time.h"
#include "engine/scene/frame.h"

namespace engine {

namespace {

// A frame that spans more loops than this skips the loops in between without their callbacks.
constexpr int kMaxLoopsPerMove = 256;
// An endless tween folds its clock back after this long, so that single-precision time keeps its resolution.
constexpr float kEndlessFoldSeconds = 3600;

/// Update plays the way with every callback; Jump goes straight to a time, firing only start and completion;
/// Rewind goes back without any callback.
enum class MoveMode { Update, Jump, Rewind };

/// A stored callback and the object it belongs to.
struct OwnedCallback {
    ObjectHandle owner;
    // Tells a callback without an owner, which may run at any time, from one whose owner has been
    // destroyed, which must not run.
    bool hasOwner = false;
    std::function<void()> call;

    void Set(const Object* newOwner, std::function<void()> callback) {
        owner = newOwner ? newOwner->Handle() : ObjectHandle{};
        hasOwner = newOwner != nullptr;
        call = std::move(callback);
    }
    bool Live() const { return call && (!hasOwner || Object::IsAlive(owner)); }
};

/// A tween or a callback placed on a sequence's timeline.
struct SequenceItem {
    float start = 0;
    // For a child, its delay plus all its loops as they were when it was nested; 0 for a callback.
    float length = 0;
    uint32_t child = 0;  // record index; 0 for a callback
    OwnedCallback callback;
};

/// One tween or sequence. Records live in a stable pool and are reused; a handle names one by slot and generation.
struct Record {
    // Goes up when the record is killed and survives reuse of the slot, so a handle to an earlier
    // tween no longer matches.
    uint32_t generation = 1;
    uint32_t self = 0;
    bool inUse = false;
    bool killed = false;
    bool isSequence = false;
    // Slot of the enclosing sequence, 0 when outermost; a nested record is moved by its sequence
    // and not by Advance.
    uint32_t parent = 0;
    ObjectHandle target;
    bool hasTarget = false;
    std::unique_ptr<TweenPlugin> plugin;
    std::vector<SequenceItem> items;  // sorted by start, stable
    // Start of the tween nested last, where Join puts the next one; callbacks leave it alone.
    float lastInsertStart = 0;

    // Settings.
    float duration = 0;  // one loop; a speed until a speed-based tween starts
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    EaseShape shape;
    std::function<float(float)> curve;
    float timeScale = 1;
    bool relative = false;
    bool speedBased = false;
    bool ignoreTimeScale = false;
    bool autoKill = true;

    // Play state.
    bool playing = true;
    bool started = false;
    // Set when the start value is known, which From brings about before the tween starts.
    bool captured = false;
    bool complete = false;
    bool atLoopStart = true;  // the next forward step also fires what sits at the very start
    float position = 0;       // seconds from the start of the delay
    int loop = 0;             // loop the children of a sequence are in
    float mapped = 0;         // time of one loop the children of a sequence were last moved to
    // Loops taken out of position by FoldEndless; added back where the true loop count matters, as
    // in incremental offsets and Elapsed.
    int foldedLoops = 0;

    OwnedCallback onStart, onUpdate, onStepComplete, onComplete, onKill;
};

struct TweenState {
    // Held by pointer, so a Record reference stays valid when a callback creates tweens and the
    // vector grows.
    std::vector<std::unique_ptr<Record>> records{1};  // slot 0 is the null handle
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> active;  // outermost records in creation order
    std::vector<uint32_t> pendingFree;
    int depth = 0;
    int systemId = 0;
};

TweenState& State() {
    static TweenState state;
    return state;
}

Record& At(uint32_t index) {
    return *State().records[index];
}

// Drops killed records from the active list and returns their slots to the pool. Nested records
// leave the list here too, and only when something was killed, so code that loops over the list
// must still check parent and killed.
void Flush() {
    TweenState& state = State();
    if (state.depth > 0 || state.pendingFree.empty())
        return;
    // Must come before the reset below, which clears the killed flag this test relies on.
    std::erase_if(state.active, [](uint32_t index) { return At(index).killed || At(index).parent != 0; });
    for (uint32_t index : state.pendingFree) {
        Record& record = At(index);
        const uint32_t generation = record.generation;
        record = Record();
        record.generation = generation;
        state.freeSlots.push_back(index);
    }
    state.pendingFree.clear();
}

/// Keeps records in place while engine code that may run callbacks is on the stack.
struct Busy {
    Busy() { ++State().depth; }
    ~Busy() {
        if (--State().depth == 0)
            Flush();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

uint32_t Allocate() {
    TweenState& state = State();
    uint32_t index;
    if (state.freeSlots.empty()) {
        index = static_cast<uint32_t>(state.records.size());
        state.records.push_back(std::make_unique<Record>());
    } else {
        index = state.freeSlots.back();
        state.freeSlots.pop_back();
    }
    At(index).inUse = true;
    At(index).self = index;
    return index;
}

// A handle resolves only while its slot holds the same, living tween. Slot 0, a slot outside the
// pool, a killed record and an older generation give nullptr.
Record* Find(uint32_t index, uint32_t generation) {
    TweenState& state = State();
    if (index == 0 || index >= state.records.size())
        return nullptr;
    Record& record = At(index);
    if (!record.inUse || record.killed || record.generation != generation)
        return nullptr;
    return &record;
}

bool TargetGone(const Record& record) {
    return record.hasTarget && !Object::IsAlive(record.target);
}

/// Runs a callback unless its owner is gone; an exception is logged. Returns whether the record is still alive.
bool Fire(Record& record, OwnedCallback& callback) {
    if (callback.Live()) {
        try {
            callback.call();
        } catch (const std::exception& error) {
            Log::Error("Tweens:: a callback failed: {}", error.what());
        }
    }
    return !record.killed;
}

float Total(const Record& record) {
    return record.loops < 0 ? std::numeric_limits<float>::infinity() : record.duration * record.loops;
}

// End of the clock that position runs on: delay 1, duration 2 and 3 loops give 7.
float Full(const Record& record) {
    return record.delay + Total(record);
}

/// The loop a played time lies in; a time on a boundary belongs to the loop it ends.
int LoopOf(const Record& record, float played) {
    if (record.duration <= 0 || played <= 0)
        return 0;
    // With duration 2, a time of 4 gives ceil(2) - 1 = 1, the loop just ended, and 4.5 gives
    // ceil(2.25) - 1 = 2.
    int loop = static_cast<int>(std::ceil(played / record.duration)) - 1;
    if (record.loops > 0)
        loop = std::min(loop, record.loops - 1);
    return std::max(loop, 0);
}

// Time within a loop. On the boundary it is the full duration and not 0, to match LoopOf: with
// duration 2, time 4 in loop 1 gives 2.
float LocalIn(const Record& record, int loop, float played) {
    const float duration = record.duration;
    if (duration <= 0 || played >= duration * static_cast<float>(loop + 1))
        return duration;
    return std::clamp(played - duration * static_cast<float>(loop), 0.0f, duration);
}

// Turns a loop's local time into the eased share. A zero-length loop counts as finished. Odd yoyo
// loops mirror the phase before easing, so they retrace the same curve backwards: a quarter of the
// way into loop 1 is eased as 0.75.
float EasedShare(const Record& record, int loop, float local) {
    float phase = record.duration > 0 ? std::clamp(local / record.duration, 0.0f, 1.0f) : 1.0f;
    if (record.loopType == LoopType::Yoyo && loop % 2 == 1)
        phase = 1 - phase;
    // A custom curve is called only strictly inside the loop; the ends are fixed at 0 and 1
    // whatever the function would return.
    if (record.curve) {
        if (phase <= 0 || phase >= 1)
            return phase <= 0 ? 0.0f : 1.0f;
        return record.curve(phase);
    }
    return Easing::Evaluate(record.ease, phase, record.shape);
}

void MoveTo(Record& record, float to, MoveMode mode);

/// Moves the children of a sequence from one time of its loop to another, in timeline order (reverse order when
/// going back). Callbacks on the way fire in Update mode; `inclusive` also fires those at the time it starts from.
bool MoveChildren(Record& sequence, float from, float to, bool inclusive, MoveMode mode) {
    if (from == to && !inclusive) {
        sequence.mapped = to;
        return true;
    }
    const bool forward = to >= from;
    const size_t count = sequence.items.size();
    for (size_t step = 0; step < count; ++step) {
        SequenceItem& item = sequence.items[forward ? step : count - 1 - step];
        const float start = item.start, end = item.start + item.length;
        if (item.child == 0) {
            if (mode != MoveMode::Update)
                continue;
            // The range leaves out its start and takes in its end, so a callback where two steps
            // meet fires once: at time 2, the step from 1 to 2 fires it and the step from 2 to 3
            // does not.
            const bool crossed = forward ? ((inclusive ? start >= from : start > from) && start <= to)
                                         : ((inclusive ? start <= from : start < from) && start >= to);
            if (crossed && !Fire(sequence, item.callback))
                return false;
            continue;
        }
        const bool touched = forward ? (start <= to && end >= from) : (start <= from && end >= to);
        if (!touched)
            continue;
        // A child that the step runs past is clamped to its end, or to 0 when going back, so it
        // finishes even if one frame skips over it: with start 1 and length 2, a step to 5 moves
        // it to 2.
        MoveTo(At(item.child), std::clamp(to - start, 0.0f, item.length), mode);
        if (sequence.killed)
            return false;
    }
    sequence.mapped = to;
    return true;
}

/// Shows one loop at a local time: writes a tween's value or moves a sequence's children there.
bool ShowLoop(Record& record, int loop, float local, bool inclusive, MoveMode mode) {
    const float share = EasedShare(record, loop, local);
    if (record.isSequence) {
        record.loop = loop;
        // A sequence has nothing beyond its timeline, so shares that overshoot are clamped; a
        // plugin gets them as they are.
        return MoveChildren(record, record.mapped, std::clamp(share, 0.0f, 1.0f) * record.duration, inclusive, mode);
    }
    // A nested tween whose target is gone writes nothing, but its clock and the rest of the
    // sequence go on.
    if (TargetGone(record))
        return true;
    const bool incremental = record.loopType == LoopType::Incremental;
    record.plugin->Apply(share, incremental ? loop + record.foldedLoops : 0);
    return !record.killed;
}

/// Puts a sequence's children where a new loop begins (back to the start for a restarting sequence).
bool EnterLoop(Record& record, int loop) {
    record.loop = loop;
    if (!record.isSequence)
        return true;
    const float startTime = std::clamp(EasedShare(record, loop, 0), 0.0f, 1.0f) * record.duration;
    // A yoyo sequence turns around where it already stands, so there is nothing to move; a
    // restarting one goes from its end back to 0.
    if (startTime == record.mapped)
        return true;
    return MoveChildren(record, record.mapped, startTime, false, MoveMode::Rewind);
}

/// Plays forward from one played time to another, loop by loop, with every callback.
bool Walk(Record& record, float from, float to, bool wasStarted) {
    const float duration = record.duration;
    // With no length there is a single pass: the end value is shown, items at time 0 are included
    // and the step callback fires once, whatever the loop count.
    if (duration <= 0) {
        record.atLoopStart = false;
        if (!ShowLoop(record, 0, 0, true, MoveMode::Update))
            return false;
        return Fire(record, record.onStepComplete);
    }
    int loop = wasStarted ? LoopOf(record, from) : 0;
    float local = LocalIn(record, loop, from);
    // Callbacks at time 0 would be left out by the open start of the range, so the first step
    // after a start or a return to the start includes them.
    bool inclusive = record.atLoopStart;
    record.atLoopStart = false;
    for (int steps = 0;; ++steps) {
        const float loopEnd = duration * static_cast<float>(loop + 1);
        const bool reachesEnd = to >= loopEnd;
        const float target = reachesEnd ? duration : to - duration * static_cast<float>(loop);
        if (!ShowLoop(record, loop, target, inclusive, MoveMode::Update))
            return false;
        // The check on local stops a second call when the step begins on a boundary. With duration
        // 2 and a step from 4 to 5, LoopOf puts 4 in loop 1 with local 2, so loop 1 is shown at
        // its end again without its callback.
        if (reachesEnd && local < duration && !Fire(record, record.onStepComplete))
            return false;
        if (to <= loopEnd || (record.loops > 0 && loop + 1 >= record.loops))
            return true;
        loop = steps < kMaxLoopsPerMove ? loop + 1 : LoopOf(record, to);
        local = 0;
        if (!EnterLoop(record, loop))
            return false;
        // A loop that begins at 0 again must fire what sits there; a yoyo loop starts at the
        // turning point, whose callbacks fired on arrival.
        inclusive = record.loopType != LoopType::Yoyo;
    }
}

/// Goes straight to a played time.
bool Jump(Record& record, float to, MoveMode mode) {
    record.atLoopStart = to <= 0;
    const int loop = LoopOf(record, to);
    // When the loop changes, the children are first taken back to 0 without callbacks, so that the
    // move to the new local time starts from a known state.
    if (record.isSequence && loop != record.loop) {
        if (!MoveChildren(record, record.mapped, 0, false, MoveMode::Rewind))
            return false;
        record.loop = loop;
    }
    return ShowLoop(record, loop, LocalIn(record, loop, to), false, mode);
}

bool Start(Record& record) {
    record.started = true;
    // After From the start and end are already set, and capturing again would undo the reversal.
    if (!record.isSequence && !record.captured && !TargetGone(record)) {
        record.plugin->Capture(record.relative);
        record.captured = true;
    }
    // Until here duration holds a speed. The distance is known only after the capture: 10 units at
    // speed 5 become 2 seconds, and a speed of 0 gives a zero duration.
    if (record.speedBased && !record.isSequence) {
        const float speed = record.duration;
        record.duration = speed > 0 ? record.plugin->Distance() / speed : 0;
    }
    return Fire(record, record.onStart);
}

/// Folds an endless tween's clock back by an even number of loops (so yoyo keeps its direction).
void FoldEndless(Record& record) {
    if (record.loops >= 0 || record.duration <= 0 || record.position - record.delay < kEndlessFoldSeconds)
        return;
    // Leaves between two and four loops on the clock: with duration 1 and no delay, 3600 seconds
    // fold by 3598 to 2. Loops too long for that give 0 or less and are left alone.
    int folded = static_cast<int>((record.position - record.delay) / record.duration) - 2;
    folded -= folded % 2;
    if (folded <= 0)
        return;
    record.position -= record.duration * static_cast<float>(folded);
    record.loop -= folded;
    record.foldedLoops += folded;
}

void MoveTo(Record& record, float to, MoveMode mode) {
    const float from = record.position;
    const bool wasStarted = record.started;
    if (!wasStarted) {
        // Within the delay only the clock moves. A rewind or a backward move never starts a tween,
        // so its start value is not captured.
        if (mode == MoveMode::Rewind || to < from || to < record.delay) {
            record.position = std::max(to, 0.0f);
            return;
        }
        if (!Start(record))
            return;
    }
    // Taken after Start, which may turn a speed into a duration.
    const float full = Full(record);
    to = std::clamp(to, 0.0f, full);
    // A tween that has just started goes on even when the clock stands still, otherwise one with
    // zero length would never show its value or complete.
    if (wasStarted && to == from)
        return;
    // Stored before the move, so update and step callbacks that query the handle see the new time.
    record.position = to;
    const float total = Total(record);
    const float played = std::clamp(to - record.delay, 0.0f, total);
    const float playedBefore = std::clamp(from - record.delay, 0.0f, total);
    const bool alive = mode == MoveMode::Update && played >= playedBefore
                           ? Walk(record, playedBefore, played, wasStarted)
                           : Jump(record, played, mode);
    if (!alive)
        return;
    if (mode == MoveMode::Update && !Fire(record, record.onUpdate))
        return;
    if (to >= full) {
        // The flag makes completion fire once; moving away from the end clears it, so a replayed
        // tween can complete again.
        if (!record.complete && mode != MoveMode::Rewind) {
            record.complete = true;
            Fire(record, record.onComplete);
        }
    } else {
        record.complete = false;
    }
    FoldEndless(record);
}

/// Jumps to the end with every callback on the way; an endless tween ends with its current loop.
void CompleteRecord(Record& record) {
    if (record.complete)
        return;
    // Starting at the end of the delay first settles the duration of a speed-based tween, which
    // Full below depends on.
    if (!record.started) {
        MoveTo(record, std::max(record.position, record.delay), MoveMode::Update);
        if (record.killed || record.complete)
            return;
    }
    if (record.loops >= 0) {
        MoveTo(record, Full(record), MoveMode::Update);
        return;
    }
    // Runs to the end of the current loop: duration 2, no delay and position 5 give loop 2 and an
    // end at 6. MoveTo cannot complete an endless tween, whose full length is infinite, so that is
    // done here.
    const int loop = LoopOf(record, record.position - record.delay);
    MoveTo(record, record.delay + record.duration * static_cast<float>(loop + 1), MoveMode::Update);
    if (record.killed)
        return;
    record.complete = true;
    Fire(record, record.onComplete);
}

// Invalidates handles at once through the generation and takes a sequence's children along; their
// onKill is not called. The slot is only queued, since callers up the stack may still hold the
// record.
void MarkKilled(uint32_t index) {
    Record& record = At(index);
    if (record.killed)
        return;
    record.killed = true;
    ++record.generation;
    for (const SequenceItem& item : record.items) {
        if (item.child != 0)
            MarkKilled(item.child);
    }
    State().pendingFree.push_back(index);
}

void KillRecord(uint32_t index, bool complete) {
    Record& record = At(index);
    if (!record.inUse || record.killed)
        return;
    if (complete) {
        CompleteRecord(record);
        // A completion callback may have killed the tween already; going on would fire onKill a
        // second time.
        if (record.killed)
            return;
    }
    // Marked before the callback runs, so a kill made from onKill finds no tween and cannot
    // recurse.
    MarkKilled(index);
    Fire(record, record.onKill);
}

/// Kills a record that reached its end, unless it is kept for replay.
void FinishIfDone(uint32_t index) {
    Record& record = At(index);
    if (!record.killed && record.parent == 0 && record.complete && record.autoKill)
        KillRecord(index, false);
}

/// The record of an outermost tween, or nullptr (with a warning for a nested one).
Record* Controllable(const TweenHandle& handle, const char* operation) {
    Record* record = Find(handle.Index(), handle.Generation());
    if (record && record->parent != 0) {
        Log::Warning("Tweens:: {} is ignored on a tween inside a sequence", operation);
        return nullptr;
    }
    return record;
}

/// The record of a tween whose timing can still change (not started, not nested), or nullptr with a warning.
Record* Unstarted(const TweenHandle& handle, const char* setting) {
    Record* record = Find(handle.Index(), handle.Generation());
    // The sequence stored the child's length when it was nested, so a later change to its timing
    // would not fit the timeline.
    if (record && (record->parent != 0 || record->started)) {
        Log::Warning("Tweens:: {} is ignored once a tween has started or is inside a sequence", setting);
        return nullptr;
    }
    return record;
}

// Works on running and nested tweens alike; each event holds one callback, so a new one replaces
// the old.
void SetCallback(const TweenHandle& handle, OwnedCallback Record::*member, const Object* owner,
                 std::function<void()> callback) {
    if (Record* record = Find(handle.Index(), handle.Generation()))
        (record->*member).Set(owner, std::move(callback));
}

// Ties the callback to the tween's own target, so it falls silent when that target is destroyed.
void SetTargetCallback(const TweenHandle& handle, OwnedCallback Record::*member, std::function<void()> callback) {
    Record* record = Find(handle.Index(), handle.Generation());
    if (!record)
        return;
    OwnedCallback& slot = record->*member;
    slot.call = std::move(callback);
    slot.owner = record->target;
    slot.hasOwner = record->hasTarget;
}

uint32_t CreateRecord(const Object* target) {
    const uint32_t index = Allocate();
    Record& record = At(index);
    if (target) {
        record.target = target->Handle();
        record.hasTarget = true;
    }
    State().active.push_back(index);
    return index;
}

// Applies a visitor to the outermost tweens of one target and returns how many there were. The
// size is read once and elements are reached by index, because the visitor may run callbacks that
// append tweens; those are not visited.
template <class Visit>
int ForTarget(const Object* target, Visit visit) {
    if (!target)
        return 0;
    Busy busy;
    TweenState& state = State();
    const ObjectHandle handle = target->Handle();
    int count = 0;
    const size_t size = state.active.size();
    for (size_t i = 0; i < size; ++i) {
        const uint32_t index = state.active[i];
        Record& record = At(index);
        if (record.killed || record.parent != 0 || !record.hasTarget || record.target != handle)
            continue;
        visit(index, record);
        ++count;
    }
    return count;
}

}  // namespace

// Handle queries ---------------------------------------------------------------------------------------------

bool TweenHandle::IsActive() const {
    return Find(_index, _generation) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const Record* record = Find(_index, _generation);
    while (record && record->parent != 0)
        record = &At(record->parent);
    return record && record->playing && !record->complete;
}

bool TweenHandle::IsComplete() const {
    const Record* record = Find(_index, _generation);
    return record && record->complete;
}

float TweenHandle::Elapsed() const {
    const Record* record = Find(_index, _generation);
    if (!record)
        return 0;
    // Time already folded away counts too, so an endless tween's elapsed time keeps growing; the
    // delay does not count.
    const float folded = record->duration * static_cast<float>(record->foldedLoops);
    return std::max(record->position - record->delay, 0.0f) + folded;
}

float TweenHandle::Duration() const {
    const Record* record = Find(_index, _generation);
    return record ? record->duration : 0;
}

int TweenHandle::CompletedLoops() const {
    const Record* record = Find(_index, _generation);
    if (!record || !record->started)
        return 0;
    const float played = std::max(record->position - record->delay, 0.0f);
    // At the end the set count is returned directly, so rounding in the division below cannot
    // report one loop too few.
    if (record->loops >= 0 && played >= Total(*record))
        return record->loops;
    const int loops = record->duration > 0 ? static_cast<int>(played / record->duration) : 0;
    return loops + record->foldedLoops;
}

// Handle settings --------------------------------------------------------------------------------------------

TweenHandle TweenHandle::SetEase(Ease ease, EaseShape shape) const {
    if (Record* record = Find(_index, _generation)) {
        record->ease = ease;
        record->shape = shape;
        record->curve = nullptr;
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(std::function<float(float)> curve) const {
    if (Record* record = Find(_index, _generation))
        record->curve = std::move(curve);
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (Record* record = Unstarted(*this, "SetDelay"))
        record->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (Record* record = Unstarted(*this, "SetLoops")) {
        record->loops = loops < 0 ? -1 : std::max(loops, 1);
        record->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    if (Record* record = Unstarted(*this, "SetRelative"))
        record->relative = relative;
    return *this;
}

TweenHandle TweenHandle::From(bool relative) const {
    Record* record = Unstarted(*this, "From");
    if (!record || record->isSequence || record->captured || TargetGone(*record))
        return *this;
    // The start value is written now, before any delay has passed, and the capture at the start is
    // skipped. This uses its own relative argument, not the one set by SetRelative.
    record->plugin->MakeFrom(relative);
    record->captured = true;
    return *this;
}

TweenHandle TweenHandle::SetSpeedBased(bool speedBased) const {
    if (Record* record = Unstarted(*this, "SetSpeedBased"))
        record->speedBased = speedBased && !record->isSequence;
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool ignoreTimeScale) const {
    if (Record* record = Find(_index, _generation))
        record->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

TweenHandle TweenHandle::SetTimeScale(float scale) const {
    if (Record* record = Find(_index, _generation))
        record->timeScale = std::max(scale, 0.0f);
    return *this;
}

TweenHandle TweenHandle::SetAutoKill(bool autoKill) const {
    if (Record* record = Find(_index, _generation))
        record->autoKill = autoKill;
    return *this;
}

TweenHandle TweenHandle::OnStart(const Object* owner, std::function<void()> callback) const {
    SetCallback(*this, &Record::onStart, owner, std::move(callback));
    return *this;
}
TweenHandle TweenHandle::OnUpdate(const Object* owner, std::function<void()> callback) const {
    SetCallback(*this, &Record::onUpdate, owner, std::move(callback));
    return *this;
}
TweenHandle TweenHandle::OnStepComplete(const Object* owner, std::function<void()> callback) const {
    SetCallback(*this, &Record::onStepComplete, owner, std::move(callback));
    return *this;
}
TweenHandle TweenHandle::OnComplete(const Object* owner, std::function<void()> callback) const {
    SetCallback(*this, &Record::onComplete, owner, std::move(callback));
    return *this;
}
TweenHandle TweenHandle::OnKill(const Object* owner, std::function<void()> callback) const {
    SetCallback(*this, &Record::onKill, owner, std::move(callback));
    return *this;
}
TweenHandle TweenHandle::OnStart(std::function<void()> callback) const {
    SetTargetCallback(*this, &Record::onStart, std::move(callback));
    return *this;
}
TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
    SetTargetCallback(*this, &Record::onUpdate, std::move(callback));
    return *this;
}
TweenHandle TweenHandle::OnStepComplete(std::function<void()> callback) const {
    SetTargetCallback(*this, &Record::onStepComplete, std::move(callback));
    return *this;
}
TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    SetTargetCallback(*this, &Record::onComplete, std::move(callback));
    return *this;
}
TweenHandle TweenHandle::OnKill(std::function<void()> callback) const {
    SetTargetCallback(*this, &Record::onKill, std::move(callback));
    return *this;
}

// Handle control ---------------------------------------------------------------------------------------------

void TweenHandle::Pause() const {
    if (Record* record = Controllable(*this, "Pause"))
        record->playing = false;
}

void TweenHandle::Play() const {
    if (Record* record = Controllable(*this, "Play"))
        record->playing = true;
}

void TweenHandle::TogglePause() const {
    if (Record* record = Controllable(*this, "TogglePause"))
        record->playing = !record->playing;
}

void TweenHandle::Rewind() const {
    Busy busy;
    if (Record* record = Controllable(*this, "Rewind")) {
        MoveTo(*record, 0, MoveMode::Rewind);
        // MoveTo returns early when the clock is already at 0, as with a zero-length tween, and
        // would leave the flag set.
        record->complete = false;
        record->playing = false;
    }
}

void TweenHandle::Restart() const {
    Busy busy;
    if (Record* record = Controllable(*this, "Restart")) {
        // Position 0 is the start of the delay, so the delay runs again. A tween that had started
        // still counts as started: its start value is kept and onStart does not fire again.
        MoveTo(*record, 0, MoveMode::Rewind);
        record->complete = false;
        record->playing = true;
    }
}

void TweenHandle::Goto(float seconds, bool andPlay) const {
    Busy busy;
    Record* record = Controllable(*this, "Goto");
    if (!record)
        return;
    // Seconds count from the end of the delay, so 0 already starts the tween.
    MoveTo(*record, record->delay + std::max(seconds, 0.0f), MoveMode::Jump);
    record->playing = andPlay;
    FinishIfDone(_index);
}

void TweenHandle::Complete() const {
    Busy busy;
    if (Record* record = Controllable(*this, "Complete")) {
        CompleteRecord(*record);
        FinishIfDone(_index);
    }
}

void TweenHandle::Kill(bool complete) const {
    Busy busy;
    if (Controllable(*this, "Kill"))
        KillRecord(_index, complete);
}

// Sequences --------------------------------------------------------------------------------------------------

namespace {

/// The sequence's record if it can still be built, or nullptr with a warning.
Record* Buildable(const Sequence& sequence) {
    Record* record = Find(sequence.Index(), sequence.Generation());
    if (!record || !record->isSequence)
        return nullptr;
    if (record->started || record->parent != 0) {
        Log::Warning("Tweens:: a sequence cannot change once it has started or is inside another");
        return nullptr;
    }
    return record;
}

// Among equal start times the new item goes last, so items at one time play forward in the order
// they were added.
void AddItem(Record& sequence, SequenceItem item) {
    auto place = std::upper_bound(sequence.items.begin(), sequence.items.end(), item.start,
                                  [](float start, const SequenceItem& other) { return start < other.start; });
    sequence.items.insert(place, std::move(item));
}

void Shift(Record& sequence, float seconds) {
    for (SequenceItem& item : sequence.items)
        item.start += seconds;
    sequence.duration += seconds;
}

/// Takes a tween into a sequence at a time; returns its length there, or a negative value when it cannot go in.
float Nest(Record& sequence, const TweenHandle& tween, float start) {
    Record* child = Find(tween.Index(), tween.Generation());
    if (!child || child == &sequence || child->parent != 0 || child->started) {
        Log::Warning("Tweens:: only a tween that has not started and is in no sequence can go into a sequence");
        return -1;
    }
    if (child->loops < 0) {
        Log::Warning("Tweens:: a tween that loops forever plays once inside a sequence");
        child->loops = 1;
    }
    if (child->speedBased) {
        Log::Warning("Tweens:: a speed-based tween takes its duration as seconds inside a sequence");
        child->speedBased = false;
    }
    child->parent = sequence.self;
    // Measured after loops and speedBased are settled, because an endless child would have
    // infinite length. The delay is part of it: delay 1 and duration 2 take up 3 seconds.
    const float length = Full(*child);
    AddItem(sequence, {start, length, tween.Index(), {}});
    sequence.lastInsertStart = start;
    sequence.duration = std::max(sequence.duration, start + length);
    return length;
}

}  // namespace

Sequence& Sequence::Append(TweenHandle tween) {
    if (Record* record = Buildable(*this))
        Nest(*record, tween, record->duration);
    return *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
    if (Record* record = Buildable(*this))
        Nest(*record, tween, record->lastInsertStart);
    return *this;
}

Sequence& Sequence::Insert(float seconds, TweenHandle tween) {
    if (Record* record = Buildable(*this))
        Nest(*record, tween, std::max(seconds, 0.0f));
    return *this;
}

// Once the tween is in, lastInsertStart is 0, so a Join that follows runs beside the prepended
// tween.
Sequence& Sequence::Prepend(TweenHandle tween) {
    Record* record = Buildable(*this);
    Record* child = record ? Find(tween.Index(), tween.Generation()) : nullptr;
    if (!child)
        return *this;
    const float before = record->duration;
    Shift(*record, Full(*child));
    if (Nest(*record, tween, 0) < 0)
        Shift(*record, before - record->duration);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Record* record = Buildable(*this))
        record->duration += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Record* record = Buildable(*this))
        Shift(*record, std::max(seconds, 0.0f));
    return *this;
}

Sequence& Sequence::AppendCallback(const Object* owner, std::function<void()> callback) {
    if (Record* record = Buildable(*this))
        InsertCallback(record->duration, owner, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, const Object* owner, std::function<void()> callback) {
    Record* record = Buildable(*this);
    if (!record)
        return *this;
    SequenceItem item;
    item.start = std::max(seconds, 0.0f);
    item.callback.Set(owner, std::move(callback));
    // Extends the sequence to the callback, which would otherwise lie past the end and not be
    // reached.
    record->duration = std::max(record->duration, item.start);
    AddItem(*record, std::move(item));
    return *this;
}

// The engine -------------------------------------------------------------------------------------------------

void Tweens::Install() {
    TweenState& state = State();
    // A second call replaces the frame system instead of adding another, which would advance
    // tweens twice a frame.
    if (state.systemId != 0)
        Frame::RemoveSystem(state.systemId);
    state.systemId =
        Frame::AddSystem(FramePhase::Tweens, "Tweens", [] { Advance(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    Process::AddReset("Tweens", Reset);
}

// Kills without completion or onKill. When called from within a callback, Flush does nothing yet
// and the slots are recycled when the outermost Busy scope closes.
void Tweens::Reset() {
    TweenState& state = State();
    for (uint32_t index = 1; index < state.records.size(); ++index) {
        Record& record = At(index);
        if (record.inUse && !record.killed)
            MarkKilled(index);
    }
    Flush();
}

void Tweens::Advance(float scaledDelta, float unscaledDelta) {
    Busy busy;
    TweenState& state = State();
    // Fixed before the loop, so a tween created by a callback first moves at the next Advance.
    const size_t count = state.active.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = state.active[i];
        Record& record = At(index);
        if (record.killed || record.parent != 0 || !record.playing || record.complete)
            continue;
        // A paused tween is passed over above, so it is killed for a missing target only once it
        // plays again.
        if (TargetGone(record)) {
            KillRecord(index, false);
            continue;
        }
        const float delta = (record.ignoreTimeScale ? unscaledDelta : scaledDelta) * record.timeScale;
        // Written as a negation so that a NaN delta is skipped as well.
        if (!(delta > 0))
            continue;
        try {
            MoveTo(record, record.position + delta, MoveMode::Update);
        } catch (const std::exception& error) {
            Log::Error("Tweens:: a tween failed: {}", error.what());
        }
        FinishIfDone(index);
    }
}

TweenHandle Tweens::Create(const Object* target, std::unique_ptr<TweenPlugin> plugin, float duration) {
    const uint32_t index = CreateRecord(target);
    Record& record = At(index);
    record.plugin = std::move(plugin);
    record.duration = std::max(duration, 0.0f);
    return TweenHandle(index, record.generation);
}

Sequence Tweens::CreateSequence(const Object* target) {
    const uint32_t index = CreateRecord(target);
    Record& record = At(index);
    record.isSequence = true;
    // A sequence passes through its timeline at an even pace unless told otherwise, so its
    // children keep their own timing.
    record.ease = Ease::Linear;
    return Sequence(index, record.generation);
}

TweenHandle Tweens::Float(const Object* target, float from, float to, float duration,
                          std::function<void(float)> onValue) {
    return To<float>(
        target, [from] { return from; }, [onValue = std::move(onValue)](const float& value) { onValue(value); }, to,
        duration);
}

int Tweens::Kill(const Object* target, bool complete) {
    return ForTarget(target, [complete](uint32_t index, Record&) { KillRecord(index, complete); });
}

int Tweens::Complete(const Object* target) {
    return ForTarget(target, [](uint32_t index, Record& record) {
        CompleteRecord(record);
        FinishIfDone(index);
    });
}

int Tweens::Pause(const Object* target) {
    return ForTarget(target, [](uint32_t, Record& record) { record.playing = false; });
}

int Tweens::Play(const Object* target) {
    return ForTarget(target, [](uint32_t, Record& record) { record.playing = true; });
}

// Tweens nested in a sequence do not count by their own target; the sequence's target decides.
bool Tweens::IsTweening(const Object* target, bool alsoPaused) {
    if (!target)
        return false;
    for (uint32_t index : State().active) {
        const Record& record = At(index);
        if (record.killed || record.parent != 0 || !record.hasTarget || record.target != target->Handle())
            continue;
        if (alsoPaused || (record.playing && !record.complete))
            return true;
    }
    return false;
}

void Tweens::KillAll(bool complete) {
    Busy busy;
    TweenState& state = State();
    const size_t count = state.active.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = state.active[i];
        if (!At(index).killed && At(index).parent == 0)
            KillRecord(index, complete);
    }
}

// Counts paused tweens and finished ones that are kept for replay as well; a sequence counts as
// one.
size_t Tweens::ActiveCount() {
    size_t count = 0;
    for (uint32_t index : State().active) {
        const Record& record = At(index);
        count += !record.killed && record.parent == 0 ? 1 : 0;
    }
    return count;
}

}  // namespace engine

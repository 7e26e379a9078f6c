/*
 * Holds the run bookkeeping that concrete tweeners share, and the list operations on them.
 * BeginRun and EndRun keep the running flag and the UpdateSystem subscription in step, so a
 * subclass should change both through them.
 */
#include "foundation/presentation/tweener.h"

#include "engine/core/time.h"
#include "foundation/update/update_system.h"

namespace foundation {

void Tweener::Stop() {
    EndRun();
}

void Tweener::BeginRun() {
    _isRunning = true;
    UpdateSystem::StartUpdate(*this);
}

// Publishes nothing, so announcing completion or arrival is left to the caller.
void Tweener::EndRun() {
    _isRunning = false;
    UpdateSystem::StopUpdate(*this);
}

// Pair this with FrameStep using the same flag; otherwise start times and steps come from
// different clocks.
double Tweener::Now(bool engineClock) {
    return engineClock ? engine::Time::GameTime() : static_cast<double>(UpdateSystem::TimeTotal);
}

float Tweener::FrameStep(bool engineClock, float dispatcherStep) {
    return engineClock ? engine::Time::DeltaTime() : dispatcherStep;
}

namespace {
template <class Call>
void ForEach(const std::vector<engine::Ref<ABTweener>>& tweeners, Call call) {
    // Works in list order, so a tweener listed twice gets the call twice.
    for (const auto& tweener : tweeners) {
        if (ABTweener* live = tweener.TryGet())
            call(*live);
    }
}
}  // namespace

void ABTweenerExt::Stop(const std::vector<engine::Ref<ABTweener>>& tweeners) {
    ForEach(tweeners, [](ABTweener& t) { t.Stop(); });
}
void ABTweenerExt::ForceA(const std::vector<engine::Ref<ABTweener>>& tweeners) {
    ForEach(tweeners, [](ABTweener& t) { t.ForceA(); });
}
void ABTweenerExt::ForceB(const std::vector<engine::Ref<ABTweener>>& tweeners) {
    ForEach(tweeners, [](ABTweener& t) { t.ForceB(); });
}
void ABTweenerExt::DoA(const std::vector<engine::Ref<ABTweener>>& tweeners) {
    ForEach(tweeners, [](ABTweener& t) { t.DoA(); });
}
void ABTweenerExt::DoB(const std::vector<engine::Ref<ABTweener>>& tweeners) {
    ForEach(tweeners, [](ABTweener& t) { t.DoB(); });
}

}  // namespace foundation

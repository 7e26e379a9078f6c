#include "engine/engine.h"

#include "engine/content/content.h"
#include "engine/core/process.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

namespace engine {

void Engine::Install(const EngineSettings& settings) {
    Content::SetRoot(settings.contentRoot);
    Tweens::Install();
}

void Engine::Shutdown() {
    Scenes::Reset();
    Routines::Reset();
    Tweens::Reset();
    Frame::Reset();
    Content::Reset();
    Process::ResetAll();
    Time::SetWallClock(nullptr);
}

}  // namespace engine

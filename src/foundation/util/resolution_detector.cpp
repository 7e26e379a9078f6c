/*
 * Copies the screen's measurements into static fields when Init runs; later screen changes show
 * only after another Init.
 */
#include "foundation/util/resolution_detector.h"

#include <cmath>

#include "engine/core/process.h"

namespace foundation {

void ResolutionDetector::Init() {
    SafeArea = engine::Screen::SafeArea();
    // Rounds to the nearest pixel where a plain cast would truncate: 1079.6 becomes 1080.
    ScreenWidth = static_cast<int>(std::lround(engine::Screen::Width()));
    ScreenHeight = static_cast<int>(std::lround(engine::Screen::Height()));
}

void ResolutionDetector::RegisterStartupHook() {
    engine::Process::AddStartupHook(engine::StartupStage::AfterFirstScene, "ResolutionDetector.Init", [] { Init(); });
}

}  // namespace foundation

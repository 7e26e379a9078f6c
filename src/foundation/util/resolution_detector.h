// The screen size and safe area read once after the first scene, for panels that fit around notches.
#pragma once

#include "engine/input/screen.h"

namespace foundation {

/// Screen width and height in pixels and the safe area, read at start-up; public so panels and tests can set them.
class ResolutionDetector {
public:
    static inline int ScreenWidth = 0;
    static inline int ScreenHeight = 0;
    static inline engine::Rect SafeArea{};

    /// Reads the platform's safe area and screen size (the start-up hook after the first scene).
    static void Init();
    /// Registers Init as a start-up hook after the first scene.
    static void RegisterStartupHook();
};

}  // namespace foundation

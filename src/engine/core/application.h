// Application-wide requests to the system: the frame rate the game asks for, and opening a web address.
#pragma once

#include <string_view>

namespace engine {

/// What the game asks of the system it runs on.
class Application {
public:
    /// The game's application identifier: its package name on a phone and its folder names on a desktop.
    static constexpr const char* kIdentifier = "games.scrapstorm";
    /// The game's name as the player's phone lists it.
    static constexpr const char* kProductName = "Scrapstorm";

    /// The frame rate the game asks for; -1 leaves it to the display.
    static void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    static int TargetFrameRate() { return _targetFrameRate; }
    /// Hands a web address to the system's browser; false when the system refused it.
    static bool OpenUrl(std::string_view url);

private:
    static inline int _targetFrameRate = -1;
};

}  // namespace engine

// The assembled game: engine modules, content, services and the game layers, run frame by frame.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/options.h"

namespace engine {
class WallClock;
}

namespace app {

/// A start-up failure the player is told about in one line (broken content, unwritable data folder, no display).
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How the game presents itself: a window with sound, or nothing at all (the playtest driver and tests).
enum class Presentation { Window, Headless };

/// The whole game in one process. Only one exists at a time.
class Game {
public:
    struct Settings {
        Options options;
        Presentation presentation = Presentation::Window;
        uint64_t seed = 0;                         ///< 0: seeded from the wall clock
        const engine::WallClock* clock = nullptr;  ///< nullptr: the system clock
    };

    explicit Game(Settings settings);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Brings the engine up, loads and checks content, and loads the first scene. Throws StartupError.
    void Start();
    /// Runs one frame of `seconds`; a paused game stands still.
    void Step(float seconds);
    /// The window gained or lost focus (losing it pauses the game, which saves).
    void SetFocused(bool focused);
    /// The application's pause (as a phone raises it when the game goes to the background).
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }
    /// Raises the pause (which saves) and shuts the game down. Safe to call twice.
    void Quit();
    /// Whether the player closed the window.
    bool QuitRequested() const;
    /// Draws the current frame into a PNG of the view's size; returns triangles and draw calls.
    struct ShotStats {
        int triangles = 0;
        int drawCalls = 0;
    };
    ShotStats Screenshot(const std::string& path);

    /// A button a finger could press now: its object name, its text, and its centre as view fractions.
    struct PressableButton {
        std::string name;
        std::string text;
        float x = 0;
        float y = 0;
    };
    /// Texts on screen now (visible, not fully transparent), top to bottom.
    std::vector<std::string> VisibleTexts() const;
    std::vector<PressableButton> PressableButtons() const;
    /// One finger, by id, at a point given in view fractions from the bottom left; as the touch screen reports it.
    void FingerDown(int id, float x, float y);
    void FingerMove(int id, float x, float y);
    void FingerUp(int id);

    const Settings& GetSettings() const { return _settings; }

private:
    struct Modules;
    Settings _settings;
    std::unique_ptr<Modules> _modules;
    bool _started = false;
    bool _paused = false;
    bool _focused = true;
    bool _quit = false;
    bool _quitRequested = false;
};

}  // namespace app

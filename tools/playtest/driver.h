// The playtest driver: runs the real game headless on a virtual clock and answers one command a line.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/game.h"

namespace playtest {

class VirtualClock;
class Journal;
class Bot;

/// Settings of a playtest run, from its command line.
struct DriverSettings {
    std::string dataDir;
    std::string contentDir;
    std::string servicesFile;
    uint64_t seed = 1;
    std::string clock;  ///< start of the wall clock, "2026-03-02T12:00:00Z"; empty: now
};

/// Starts the game and executes commands against it. Usable as a library by the play tests.
class Driver {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    /// The longest `wait` in game seconds, so that every command ends in bounded time; longer waits run as several.
    static constexpr double kMaxWaitSeconds = 600.0;
    /// `until` gives up after this much game time.
    static constexpr double kUntilLimitSeconds = 60.0;
    /// The most levels one `play` may ask for, so that it too ends in bounded game time.
    static constexpr int kMaxPlayLevels = 100;
    /// `level` gives up after this much game time waiting for the level to load.
    static constexpr double kLevelLoadLimitSeconds = 60.0;
    /// The commands and their limits, for `playtest --help`.
    static std::string Help();

    /// Starts the game; throws app::StartupError when it cannot.
    explicit Driver(DriverSettings settings);
    ~Driver();

    /// Executes one command line and returns its one-line JSON answer.
    std::string Execute(std::string_view line);
    /// Whether every command so far was ok.
    bool AllOk() const { return _allOk; }
    /// Runs frames for this much game time (the pause holds game time but frames still pass).
    void RunFor(double seconds);
    /// Runs one frame.
    void Step();
    app::Game& GetGame() { return *_game; }
    /// Called after every frame the driver runs, also inside the bot's commands: a play test watches the game
    /// (and takes pictures) there without steering it. Empty: nothing.
    void SetAfterFrame(std::function<void()> watcher) { _afterFrame = std::move(watcher); }
    /// Closes the game as closing its window does (the pause, which saves, then shut-down).
    void Close();

private:
    /// Runs until a level of a loaded world is current, as set-up commands need; throws after the load limit.
    void WaitForLevel();
    void JumpToLevel(int number);
    void Equip(const std::string& left, const std::string& right);
    void ChoosePet(const std::string& id);
    /// Runs a debug panel entry or sets its value; returns the value of a value entry.
    std::optional<std::string> UseDebugEntry(const std::string& name, const std::optional<std::string>& value);

    DriverSettings _settings;
    std::unique_ptr<VirtualClock> _clock;
    std::unique_ptr<Journal> _journal;
    std::unique_ptr<app::Game> _game;
    std::unique_ptr<Bot> _bot;
    bool _allOk = true;
    std::function<void()> _afterFrame;
};

}  // namespace playtest

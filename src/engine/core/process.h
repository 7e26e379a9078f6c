// Process-wide start-up hooks and resets, so that a test can start a fresh game in the same process.
#pragma once

#include <functional>
#include <string>

namespace engine {

/// When a start-up hook runs.
enum class StartupStage {
    BeforeFirstScene,  ///< after the engine is up, before the first scene loads
    AfterFirstScene,   ///< once the first scene has loaded and activated
};

/// Start-up hooks and process-wide resets.
class Process {
public:
    /// Registers a hook; hooks of one stage run in registration order.
    static void AddStartupHook(StartupStage stage, std::string name, std::function<void()> hook);
    static void RunStartupHooks(StartupStage stage);
    /// Registers the reset of a process-wide static; resets run in reverse registration order.
    static void AddReset(std::string name, std::function<void()> reset);
    /// Runs every reset and forgets every hook and reset (they register again when the game is assembled).
    static void ResetAll();
};

}  // namespace engine

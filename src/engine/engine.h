// Brings the engine's modules up and down together, and registers the engine's component and asset types.
#pragma once

#include <string>

namespace engine {

/// What the engine runs on.
struct EngineSettings {
    std::string contentRoot;  ///< the content folder
    bool window = true;       ///< a real window and sound device; false for headless runs and tests
};

/// The engine as a whole.
class Engine {
public:
    /// Installs every module's frame steps and registers every engine type with the content system.
    static void Install(const EngineSettings& settings);
    /// Tears every module down and forgets every scene, routine and loaded file (a fresh game may follow).
    static void Shutdown();
    /// Wall-clock seconds since `Install`, time in the background included (frames stop there, this does not).
    static double RealtimeSinceStartup();

private:
    static inline double _startWallTime = 0;
};

}  // namespace engine

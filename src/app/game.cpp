/*
 * Takes the game through its life: Start brings the engine up in a fixed order, Step runs frames,
 * the focus and pause calls halt and resume them, and Quit takes everything down. The flags
 * _started, _quit and _paused gate these calls, so Step runs a frame only after start-up, before
 * Quit and outside a pause. Start turns the failures it expects into StartupError with one
 * readable line. The remaining methods let a driver read what is on screen and inject touches.
 */
#include "app/game.h"

#include "app/assembly.h"

#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/content/content.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/process.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/render_system.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "platform/service_settings.h"
#include "store/debug/debug_panel.h"

namespace app {

namespace {

constexpr const char* kPreferencesFile = "preferences.json";

/// Fails unless the data folder exists (or can be made) and takes a file.
void CheckDataFolder(const std::string& folder) {
    // A folder can exist and still refuse files, so a real probe file is written and removed.
    // Whichever step throws, the caller sees one StartupError that names the folder.
    try {
        engine::files::CreateFolders(folder);
        std::string probe = engine::files::Join(folder, ".write-test");
        engine::files::WriteDurably(probe, "ok");
        std::filesystem::remove(probe);
    } catch (const std::exception& error) {
        throw StartupError(fmt::format("the data folder '{}' is not writable ({})", folder, error.what()));
    }
}

}  // namespace

/// What the game owns for its lifetime beside the engine.
struct Game::Modules {
    explicit Modules(bool windowed) : services(windowed) {}
    LocalServices services;
};

// _settings is declared before _modules in the class and is therefore initialised first; building
// Modules from it depends on that order.
Game::Game(Settings settings)
    : _settings(std::move(settings)),
      _modules(std::make_unique<Modules>(_settings.presentation == Presentation::Window)) {}

// Quitting in the destructor body shuts the engine down while the services in _modules still
// exist, because members are destroyed only after the body ends.
Game::~Game() {
    Quit();
}

void Game::Start() {
    const Options& options = _settings.options;
    engine::Log::SetDebugEnabled(options.debug);
    CheckDataFolder(options.dataDir);
    engine::files::SetDataFolder(options.dataDir);
    engine::Time::Reset();
    engine::Time::SetWallClock(_settings.clock);
    uint64_t seed = _settings.seed;
    // Seed 0 takes the current steady clock count, so runs differ; another seed is used as given,
    // which makes the random sequence repeatable.
    if (seed == 0)
        seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::Seed(seed);
    engine::Preferences::Load(engine::files::Join(options.dataDir, kPreferencesFile));
    try {
        platform::ServiceSettings::Load(options.servicesFile);
    } catch (const platform::ServiceSettingsError& error) {
        throw StartupError(error.what());
    }
    engine::Frame::SetDrawing(_settings.presentation == Presentation::Window);

    engine::EngineSettings engineSettings;
    engineSettings.contentRoot = options.contentDir;
    engineSettings.window = _settings.presentation == Presentation::Window;
    try {
        engine::Engine::Install(engineSettings);
    } catch (const std::exception& error) {
        engine::Engine::Shutdown();
        throw StartupError(error.what());
    }
    // The layers register their content types here, which needs an installed engine and must
    // happen before ValidateAll checks content of those types.
    RegisterGameLayers(_modules->services);
    try {
        engine::Content::ValidateAll();
    } catch (const engine::ContentError& error) {
        engine::Engine::Shutdown();
        throw StartupError(fmt::format("broken content: {}", error.what()));
    }
    // Set before the hooks and the first scene, because Quit does nothing until _started is true
    // and the failure path below relies on Quit. Failures above this line call Engine::Shutdown
    // directly for the same reason.
    _started = true;
    engine::Process::RunStartupHooks(engine::StartupStage::BeforeFirstScene);
    try {
        engine::Scenes::Load(0);
    } catch (const std::exception& error) {
        Quit();
        throw StartupError(fmt::format("the first scene cannot load: {}", error.what()));
    }
    engine::Process::RunStartupHooks(engine::StartupStage::AfterFirstScene);
    if (options.debug)
        store::DebugPanel::Create();
}

void Game::Step(float seconds) {
    if (!_started || _quit)
        return;
    // A paused game skips the whole frame, so the seconds passed in are dropped and not made up
    // after resuming.
    if (!_paused)
        engine::Frame::Run(seconds);
}

void Game::SetFocused(bool focused) {
    if (_focused == focused)
        return;
    _focused = focused;
    engine::Frame::BroadcastFocus(focused);
    SetPaused(!focused);
}

void Game::SetPaused(bool paused) {
    if (_paused == paused || !_started)
        return;
    _paused = paused;
    engine::Frame::BroadcastPause(paused);
    engine::Audio::SetPaused(paused);
    if (paused)
        engine::Preferences::Save();
}

void Game::Quit() {
    if (!_started || _quit)
        return;
    // Pausing comes before the shutdown because it still broadcasts to the scene and saves the
    // preferences. If the game is already paused this returns at once, and the save made on
    // entering that pause stands.
    SetPaused(true);
    _quit = true;
    // The engine goes down first and the layers let go of the services afterwards, so the services
    // stay attached during the shutdown.
    engine::Engine::Shutdown();
    ReleaseGameLayers();
}

bool Game::QuitRequested() const {
    return _started && engine::Input::QuitRequested();
}

Game::ShotStats Game::Screenshot(const std::string& path) {
    if (!_started || _quit)
        throw std::runtime_error("the game is not running");
    engine::ShotStats stats = engine::RenderSystem::Screenshot(path);
    return {stats.triangles, stats.drawCalls};
}

std::vector<std::string> Game::VisibleTexts() const {
    if (!_started || _quit)
        return {};
    std::vector<engine::VisibleText> visible = engine::EventSystem::VisibleTexts();
    // Top to bottom as a reader scans the screen; drawing order breaks ties.
    std::stable_sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) {
        // Compares top edges, with y growing upwards: a text at y 100 with height 50 ends at 150
        // and comes before one at y 120 with height 20, which ends at 140.
        return a.screenRect.y + a.screenRect.height > b.screenRect.y + b.screenRect.height;
    });
    std::vector<std::string> texts;
    for (const engine::VisibleText& text : visible)
        texts.push_back(text.text);
    return texts;
}

std::vector<Game::PressableButton> Game::PressableButtons() const {
    if (!_started || _quit)
        return {};
    std::vector<PressableButton> buttons;
    for (const engine::PressableButton& button : engine::EventSystem::PressableButtons()) {
        // View fractions are what FingerDown takes, so a caller can press the button by passing x
        // and y straight back.
        engine::Vec2 viewport = engine::Screen::ScreenToViewport(button.screenPoint);
        buttons.push_back({button.name, button.text, viewport.x, viewport.y});
    }
    return buttons;
}

void Game::FingerDown(int id, float x, float y) {
    engine::Input::InjectFingerDown(id, {x, y});
}

void Game::FingerMove(int id, float x, float y) {
    engine::Input::InjectFingerMove(id, {x, y});
}

void Game::FingerUp(int id) {
    engine::Input::InjectFingerUp(id);
}

}  // namespace app

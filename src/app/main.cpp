// scrapstorm: the game in a portrait window.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "app/game.h"
#include "app/options.h"

namespace {

volatile std::sig_atomic_t gStopSignal = 0;

void OnStopSignal(int signal) {
    gStopSignal = signal;
}

// A frame longer than this (a stall, a debugger) counts as this long.
constexpr float kMaxFrameSeconds = 0.1f;
// Without vertical sync the loop would spin; frames are spaced at least this far apart.
constexpr auto kMinFrameTime = std::chrono::microseconds(16'000);

}  // namespace

int main(int argc, char** argv) {
    app::ParsedOptions parsed = app::ParseOptions(argc, argv);
    if (!parsed.options)
        return parsed.exitCode;
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);
    try {
        app::Game::Settings settings;
        settings.options = *parsed.options;
        settings.presentation = app::Presentation::Window;
        app::Game game(settings);
        game.Start();
        auto last = std::chrono::steady_clock::now();
        while (!gStopSignal && !game.QuitRequested()) {
            auto now = std::chrono::steady_clock::now();
            float seconds = std::chrono::duration<float>(now - last).count();
            last = now;
            game.Step(seconds < kMaxFrameSeconds ? seconds : kMaxFrameSeconds);
            std::this_thread::sleep_until(now + kMinFrameTime);
        }
        game.Quit();
        return 0;
    } catch (const app::StartupError& error) {
        std::fprintf(stderr, "scrapstorm: %s\n", error.what());
        return 1;
    }
}

// What a playtest sees of the running game beyond its screen: the level, its enemies and the lobby, read straight
// from the game's objects and never changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace playtest {

/// An enemy of the stop being played, as a player would judge it.
struct EnemyView {
    float health = 0;
    /// Where its middle stands in the view, in fractions from the bottom left; z > 0 when it is in front.
    engine::Vec3 view{0};
};

/// The current level: its 1-based number, the progress through it and the enemies of its current stop.
struct LevelView {
    int32_t number = 0;
    float progress = 0;
    std::vector<EnemyView> enemies;
};

/// Reads the game for the `state` command and the bot.
class GameView {
public:
    static LevelView Level();
    /// The lobby is up, waiting for a level to be started.
    static bool LobbyShown();
    /// The in-level display is up: a level is being played.
    static bool LevelShown();
};

/// Keeps the level flow's facts as they are published: observing the hub, never publishing on it.
class LevelWatch {
public:
    LevelWatch();
    ~LevelWatch();
    LevelWatch(const LevelWatch&) = delete;
    LevelWatch& operator=(const LevelWatch&) = delete;

    bool Started() const { return _started; }
    bool Won() const { return _won; }
    bool Died() const { return _died; }
    /// Loads completed since the watch began.
    int Loads() const { return _loads; }
    /// Forgets the level's outcome, for the next attempt.
    void Reset();

private:
    engine::Subscription _observer;
    bool _started = false;
    bool _won = false;
    bool _died = false;
    int _loads = 0;
};

}  // namespace playtest

// The playtest bot: it plays as a player would. It may see everything, but acts only through fingers on the
// screen, a quarter of a second after what it saw, and it never damages, publishes on the hub or writes the record.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/core/math.h"

namespace playtest {

class LevelWatch;

/// A bot command that ran out of game time or met what it cannot pass.
class BotGaveUp : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Bot {
public:
    static constexpr double kReactionSeconds = 0.25;
    /// Game time to reach the lobby (or a level being played), and to fight one level out.
    static constexpr double kLobbyLimitSeconds = 60;
    static constexpr double kFightLimitSeconds = 240;
    /// A lost level is tried again this many times before the bot gives up.
    static constexpr int kRetries = 3;

    struct FightResult {
        bool won = false;
        double seconds = 0;  ///< from the level's start to its end
    };

    /// `step` runs one frame of `frameSeconds`.
    Bot(app::Game& game, std::function<void()> step, double frameSeconds);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    /// Runs until the lobby is up or a level is being played, passing what stands before it.
    void ReachLobby();
    /// As ReachLobby, then starts the level and plays it until it is won or the player dies.
    FightResult Fight();
    /// Wins `levels` levels in a row, trying a lost one again up to kRetries times; answers the deaths.
    int Play(int levels);

private:
    struct Action {
        double due;
        std::function<void()> act;
    };
    /// One hand's finger: held in its half of the view and dragged to move the hand's aim.
    struct Aim {
        int finger;
        engine::Vec2 anchor;
        bool held = false;
        engine::Vec2 at{0};
    };

    void Tick();
    /// The lobby is up and its play button can be pressed.
    bool LobbyReady() const;
    /// What the bot last saw end, for what it says when it gives up.
    const char* Since() const;
    void Later(double delay, std::function<void()> act);
    bool Busy() const { return !_actions.empty(); }
    /// Presses and releases a button the screen lists now, after the reaction time; false when there is none.
    bool TapButton(const std::vector<std::string>& namesOrTexts);
    void StartLevel();
    void TakeAim();
    void Release(Aim& aim);
    void ReleaseAll();
    /// Where a hand's finger rests to aim at a point of the view.
    static engine::Vec2 FingerFor(const Aim& aim, const engine::Vec2& target);

    app::Game& _game;
    std::function<void()> _step;
    double _frameSeconds;
    double _now = 0;
    std::vector<Action> _actions;
    std::unique_ptr<LevelWatch> _watch;
    Aim _left;
    Aim _right;
};

}  // namespace playtest

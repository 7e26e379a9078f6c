// The playtest bot: it plays as a player would. It may see everything, but acts only through fingers on the
// screen, a quarter of a second after what it saw, and it never damages, publishes on the hub or writes the record.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/core/math.h"

namespace playtest {

class LevelWatch;
struct EnemyView;
struct HandView;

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
    /// One hand's finger, as the bot moved it, and what the bot has learnt of how its aim follows.
    struct Hand {
        int finger;
        engine::Vec2 anchor;  ///< where the finger goes down when the drag to come leaves it the choice
        bool held = false;
        engine::Vec2 at{0};     ///< where it is now
        engine::Vec2 press{0};  ///< where it went down
        /// Counts the presses, so that what was seen under an earlier one is not acted on under the next.
        int grip = 0;
        double tappedAt = -std::numeric_limits<double>::infinity();
        /// How far the aim moves in the view for a distance of the finger, per axis: learnt while dragging.
        engine::Vec2 feel{1};
        /// The last look that the feel was learnt from.
        bool learning = false;
        int learntGrip = 0;
        engine::Vec2 learntFinger{0};
        engine::Vec2 learntAim{0};
    };

    void Tick();
    /// The lobby is up and its play button can be pressed.
    bool LobbyReady() const;
    /// Taps the next button of the daily bonus popup, when one shows; false when none does.
    bool PassDailyBonus();
    /// What the bot last saw end, for what it says when it gives up.
    const char* Since() const;
    void Later(double delay, std::function<void()> act);
    bool Busy() const { return !_actions.empty(); }
    /// Presses and releases a button seen now, after the reaction time, unless it can no longer be pressed there.
    void TapSeen(const app::Game::PressableButton& seen);
    /// Presses and releases a button the screen lists now, after the reaction time; false when there is none.
    bool TapButton(const std::vector<std::string>& namesOrTexts);
    /// Taps the control a tutorial marker points at, once it can be pressed; false when none is shown.
    bool FollowTutorial();
    void StartLevel();
    /// Looks at the fight and decides what each finger does a reaction later.
    void Look();
    void Steer(Hand& hand, const HandView& view, const EnemyView* target, const Hand& other);
    void Drag(Hand& hand, const HandView& view, const EnemyView& target);
    void Learn(Hand& hand, const HandView& view);
    void TapAt(Hand& hand, const engine::Vec2& at, const Hand& other);
    /// Where the hand's aim must lie in the view for its beam to meet the target.
    static engine::Vec2 AimPoint(const Hand& hand, const EnemyView& target);
    /// Where a finger goes down so that the drag from the aim to the target has room.
    static engine::Vec2 PressFor(const Hand& hand, const HandView& view, const EnemyView& target);
    void Press(Hand& hand, const engine::Vec2& at);
    void Release(Hand& hand);
    void ReleaseAll();

    app::Game& _game;
    std::function<void()> _step;
    double _frameSeconds;
    double _now = 0;
    std::vector<Action> _actions;
    std::unique_ptr<LevelWatch> _watch;
    Hand _left;
    Hand _right;
    /// The super power's button was tapped and the tap has not landed yet.
    double _superPowerTapDue = -std::numeric_limits<double>::infinity();
    double _closeAdTapDue = -std::numeric_limits<double>::infinity();
};

}  // namespace playtest

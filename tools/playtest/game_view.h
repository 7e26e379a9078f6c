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
    /// The same for one enemy as long as it lives, so that a target can be followed from look to look.
    uint64_t id = 0;
    float health = 0;
    /// Where its middle stands in the view, in fractions from the bottom left; z > 0 when it is in front.
    engine::Vec3 view{0};
    /// Behind a shield that no hit goes through: a player waits for it to drop.
    bool shielded = false;
    /// For a shot: where each hand's aim must lie in the view for its beam, which leaves from the hand and not from
    /// the eye, to pass through it; z is 0 for others, which are aimed at where they are seen.
    engine::Vec3 aimLeft{0};
    engine::Vec3 aimRight{0};
};

/// One side of the player's hands as a player sees it: what the worn hand does with a finger, and where it aims.
struct HandView {
    enum class Kind { None, Aims, Taps };
    /// Aims: a held drag on its half moves the aim point; Taps: a tap anywhere throws at the tapped point.
    Kind kind = Kind::None;
    /// The hand is up and answers its finger.
    bool ready = false;
    /// The aim point in the view (Aims only); z > 0 when it is in front.
    engine::Vec3 aim{0};
    /// How far the aim point can go in the view (Aims only): the corners of its box, lower left and upper right.
    engine::Vec2 reachLow{0};
    engine::Vec2 reachHigh{1};
    /// The hand holds a robot that is already dead (a chain's catch): a player lets go to catch the next.
    bool holdsDead = false;
};

/// The player's pet in the level.
struct PetView {
    bool shown = false;
    std::string id;
    float health = 0;
    /// A stunned pet holds the ride until the hands have recharged it.
    bool stunned = false;
    /// Where its middle stands in the view, as for an enemy.
    engine::Vec3 view{0};
};

/// The current level: its 1-based number, the progress through it, the enemies of its current stop and the hands.
struct LevelView {
    int32_t number = 0;
    float progress = 0;
    std::vector<EnemyView> enemies;
    /// What else the current stop asks the hands to break (a pet's egg), intact.
    std::vector<EnemyView> targets;
    /// The enemies' shots in flight, which the hands can shoot down.
    std::vector<EnemyView> shots;
    PetView pet;
    HandView left;
    HandView right;
};

/// Reads the game for the `state` command and the bot.
class GameView {
public:
    static LevelView Level();
    /// The lobby is up, waiting for a level to be started.
    static bool LobbyShown();
    /// The tab bar has another of its pages open over the lobby (the laboratory, the shop).
    static bool OtherTabOverLobby();
    /// The in-level display is up: a level is being played.
    static bool LevelShown();
    /// The game's time stands still, as it does under an advertisement.
    static bool TimeStandsStill();
    /// Where the tutorial markers shown now point, in fractions of the view: a marker covers what it points at.
    static std::vector<engine::Vec2> TutorialMarkers();
};

/// Keeps the level flow's facts as they are published: observing the hub, never publishing on it.
class LevelWatch {
public:
    LevelWatch();
    ~LevelWatch();
    LevelWatch(const LevelWatch&) = delete;
    LevelWatch& operator=(const LevelWatch&) = delete;

    /// A level has started, or the fallen player was revived, and it has been neither won nor lost nor left for another
    /// load since.
    bool Playing() const { return _playing; }
    /// How the latest level to end ended; both false while the next one is played.
    bool Won() const { return _won; }
    bool Died() const { return _died; }
    /// Loads completed since the watch began.
    int Loads() const { return _loads; }

private:
    engine::Subscription _observer;
    bool _playing = false;
    bool _won = false;
    bool _died = false;
    int _loads = 0;
};

}  // namespace playtest

#include "playtest/bot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/input/screen.h"
#include "playtest/game_view.h"

namespace playtest {

namespace {

// Fingers: one for the buttons between levels, one for each hand.
constexpr int kTapFinger = 0;
constexpr int kLeftFinger = 1;
constexpr int kRightFinger = 2;
// Where each hand's finger goes down: low in its half, clear of the display's buttons.
constexpr float kAnchorY = 0.3f;
constexpr float kHalfWidth = 0.5f;  // of the view
constexpr float kEdge = 0.02f;      // kept from the edges of the view
// A finger goes down in its own half, away from the middle where the display's super-power button sits.
constexpr float kMiddleGap = 0.1f;
// A drag counts in widths of its half, and no further than one: past this much the finger lifts and grips again
// where it has room, the aim staying as it was left.
constexpr float kMaxDragWidths = 0.9f;
// A finger that has dragged less than this since it went down grips no better by gripping again: the aim has come
// to the end of its reach, and the finger holds there.
constexpr float kRegripWidths = 0.3f;
// The feel of a drag is learnt from finger movements at least this long (view fractions), within these bounds.
constexpr float kLearnDistance = 0.02f;
constexpr float kMinFeel = 0.2f;
constexpr float kMaxFeel = 5.0f;
// The bot looks every few frames, as an eye takes in a moving picture.
constexpr int kLookFrames = 2;
// A robot nearer than this (metres) is about to strike: both hands turn on it.
constexpr float kCloseDepth = 3.5f;
// Seconds between two taps of a hand that throws where it is tapped.
constexpr double kTapSeconds = 0.3;
// The id under which the bot follows the pet as a target; no robot's id is 0.
constexpr uint64_t kPetTargetId = 0;

// What the bot taps between levels: consent it accepts, offers it declines, screens it moves on from (a completed
// pair of hands on the win screen goes on only by trying them), the chests and the roulette it spends its keys on,
// the close button of an advertisement once its countdown is over, the plain take of a reward popup, the close
// button of a popup a tutorial left open, and the cancel of a test purchase: the bot buys nothing.
const std::vector<std::string> kPassing = {
    "Accept",     "ACCEPT",    "ACCEPT ALL", "No thanks",     "NO THANKS",
    "No, thanks", "Skip",      "SKIP",       "Later",         "Continue",
    "CONTINUE",   "Try again", "TRY AGAIN",  "ROLL",          "CloseAdvertisement",
    "TRY THEM",   "CLAIM",     "ClosePopup", "CancelPurchase"};
// A closed chest, tapped only when nothing of the above can be: once the keys run out the chests stay tappable, and
// the bot declines the reward of keys instead.
const std::vector<std::string> kOpenChest = {"OPEN"};
// The special-level offer's accept button (its video or Vovodo face): the bot takes every boss level on, and
// closes the video it brings.
const std::vector<std::string> kTakeSpecialLevel = {"FIGHT"};
// The daily bonus popup, which opens by itself after start-up while something waits in it: the bot takes the days
// (a tap on one takes them all; their reward popups' "CLAIM" is passed above), opens each chest that can be opened,
// and closes it once nothing is left, in that order of preference.
const std::vector<std::string> kDailyBonusDays = {"Day1", "Day2", "Day3", "Day4", "Day5", "Day6", "Day7"};
const std::vector<std::string> kOpenDailyChest = {"OPEN!"};
const std::vector<std::string> kCloseDailyBonus = {"CloseDailyBonus"};
// What starts a level from the lobby: the play tab, which starts the level once it is the selected one.
const std::vector<std::string> kPlay = {"Play"};
// The in-level display's super-power button, pressable once enough robots are down.
const std::vector<std::string> kSuperPower = {"SuperPower"};
// An interstitial's close button; one may come over a level's start (after a declined offer), the game standing still
// under it.
const std::vector<std::string> kCloseAdvertisement = {"CloseAdvertisement"};

/// A distance in the view as the touch areas measure a drag: in widths of a half, on both axes.
engine::Vec2 InWidths(const engine::Vec2& distance) {
    return {distance.x / kHalfWidth, distance.y / (kHalfWidth * engine::Screen::kAspect)};
}

engine::Vec2 FromWidths(const engine::Vec2& widths) {
    return {widths.x * kHalfWidth, widths.y * kHalfWidth * engine::Screen::kAspect};
}

bool InView(const engine::Vec3& point) {
    return point.z > 0 && point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1;
}

/// The aim of an aiming hand can be brought to that view point, with a little room to spare.
bool Reaches(const HandView& hand, const engine::Vec3& aimAt) {
    constexpr float kReachMargin = 0.02f;  // of the view
    if (hand.kind != HandView::Kind::Aims || aimAt.z <= 0)
        return hand.kind == HandView::Kind::Taps;
    return aimAt.x >= hand.reachLow.x + kReachMargin && aimAt.x <= hand.reachHigh.x - kReachMargin &&
           aimAt.y >= hand.reachLow.y + kReachMargin && aimAt.y <= hand.reachHigh.y - kReachMargin;
}

bool Usable(const HandView& hand) {
    return hand.ready && hand.kind != HandView::Kind::None;
}

}  // namespace

Bot::Bot(app::Game& game, std::function<void()> step, double frameSeconds)
    : _game(game),
      _step(std::move(step)),
      _frameSeconds(frameSeconds),
      _watch(std::make_unique<LevelWatch>()),
      _left{kLeftFinger, {kHalfWidth / 2, kAnchorY}},
      _right{kRightFinger, {kHalfWidth * 1.5f, kAnchorY}} {}

Bot::~Bot() = default;

void Bot::Tick() {
    _step();
    _now += _frameSeconds;
    // Actions run in the order they fall due; one may schedule another.
    std::stable_sort(_actions.begin(), _actions.end(), [](const Action& a, const Action& b) { return a.due < b.due; });
    while (!_actions.empty() && _actions.front().due <= _now + 1e-9) {
        Action next = std::move(_actions.front());
        _actions.erase(_actions.begin());
        next.act();
    }
}

void Bot::Later(double delay, std::function<void()> act) {
    _actions.push_back({_now + delay, std::move(act)});
}

void Bot::TapSeen(const app::Game::PressableButton& seen) {
    // A button the bot saw may be gone when the finger comes down a reaction later (a popup closing over its last
    // frames): the finger would land on what lay under it, such as the lobby's tap-to-play area. A player sees the
    // button go and holds the tap back; so does the bot.
    constexpr float kMovedReach = 0.04f;  // of the view: a control on its way still counts as the one seen
    const std::string name = seen.name;
    const engine::Vec2 at(seen.x, seen.y);
    Later(kReactionSeconds, [this, name, at] {
        const std::vector<app::Game::PressableButton> buttons = _game.PressableButtons();
        const bool there = std::any_of(buttons.begin(), buttons.end(), [&](const app::Game::PressableButton& button) {
            return button.name == name && glm::length(engine::Vec2(button.x, button.y) - at) <= kMovedReach;
        });
        if (!there)
            return;
        _game.FingerDown(kTapFinger, at.x, at.y);
        Later(_frameSeconds, [this] { _game.FingerUp(kTapFinger); });
    });
}

bool Bot::TapButton(const std::vector<std::string>& namesOrTexts) {
    for (const app::Game::PressableButton& button : _game.PressableButtons()) {
        const bool wanted = std::any_of(namesOrTexts.begin(), namesOrTexts.end(), [&](const std::string& wanted) {
            return button.name == wanted || button.text == wanted;
        });
        if (!wanted)
            continue;
        TapSeen(button);
        return true;
    }
    return false;
}

bool Bot::FollowTutorial() {
    // A marker lies over the middle of its control; the control may still be on its way (a popup opening).
    constexpr float kMarkerReach = 0.04f;  // of the view
    const std::vector<engine::Vec2> markers = GameView::TutorialMarkers();
    if (markers.empty())
        return false;
    for (const app::Game::PressableButton& button : _game.PressableButtons()) {
        const engine::Vec2 at(button.x, button.y);
        const bool pointedAt = std::any_of(markers.begin(), markers.end(), [&](const engine::Vec2& marker) {
            return glm::length(marker - at) <= kMarkerReach;
        });
        if (!pointedAt)
            continue;
        TapSeen(button);
        return true;
    }
    return false;
}

bool Bot::PassDailyBonus() {
    return TapButton(kDailyBonusDays) || TapButton(kOpenDailyChest) || TapButton(kCloseDailyBonus);
}

bool Bot::LobbyReady() const {
    // Shown is not enough: a cover may still lie over it, and then nothing on it can be pressed; and another page of
    // the tab bar (the laboratory a tutorial left open) may stand over it.
    if (!GameView::LobbyShown() || GameView::OtherTabOverLobby())
        return false;
    const std::vector<app::Game::PressableButton> buttons = _game.PressableButtons();
    return std::any_of(buttons.begin(), buttons.end(), [](const app::Game::PressableButton& button) {
        return std::find(kPlay.begin(), kPlay.end(), button.name) != kPlay.end();
    });
}

void Bot::ReachLobby() {
    const double limit = _now + kLobbyLimitSeconds;
    while (true) {
        if (!Busy()) {
            if (FollowTutorial() || TapButton(kTakeSpecialLevel) || TapButton(kPassing) || PassDailyBonus() ||
                TapButton(kOpenChest) || (GameView::OtherTabOverLobby() && TapButton(kPlay))) {
                // Something stands before the lobby; the tap is on its way. The play tab only goes back to the lobby
                // while another tab is open: it starts the level once its own page is up.
            } else if (LobbyReady() || _watch->Playing()) {
                return;
            }
        }
        if (_now >= limit)
            throw BotGaveUp(
                fmt::format("neither the lobby nor a level came within {} s of {}", kLobbyLimitSeconds, Since()));
        Tick();
    }
}

const char* Bot::Since() const {
    if (_watch->Won())
        return "a won level";
    if (_watch->Died())
        return "a lost level";
    return "the command's start";
}

void Bot::StartLevel() {
    const double limit = _now + kLobbyLimitSeconds;
    while (!_watch->Playing()) {
        // Between the play tap and the level's start may stand a special level's offer (taken on, and its video
        // closed), a merged hand's offer (declined) or an interstitial.
        if (!Busy() && !FollowTutorial() && !TapButton(kTakeSpecialLevel) && !TapButton(kPassing) &&
            !PassDailyBonus() && !TapButton(kOpenChest) && LobbyReady())
            TapButton(kPlay);
        if (_now >= limit)
            throw BotGaveUp(fmt::format("the level did not start within {} s of the lobby", kLobbyLimitSeconds));
        Tick();
    }
}

Bot::FightResult Bot::Fight() {
    ReachLobby();
    if (!_watch->Playing())
        StartLevel();
    const double start = _now;
    const double limit = _now + kFightLimitSeconds;
    for (int frame = 0; _watch->Playing(); ++frame) {
        if (_now >= limit) {
            ReleaseAll();
            throw BotGaveUp(fmt::format("the level was neither won nor lost within {} s", kFightLimitSeconds));
        }
        if (frame % kLookFrames == 0)
            Look();
        Tick();
    }
    ReleaseAll();
    return {_watch->Won(), _now - start};
}

void Bot::Look() {
    // Under an interstitial the game stands still: the hands let go, to grip afresh once it is closed, and its close
    // button is pressed when it comes.
    if (GameView::TimeStandsStill()) {
        Release(_left);
        Release(_right);
        if (_now > _closeAdTapDue && TapButton(kCloseAdvertisement))
            _closeAdTapDue = _now + kReactionSeconds + _frameSeconds;
        return;
    }
    // A charged super power is pressed as soon as it lights up: its rain of shots thins the fight.
    if (_now > _superPowerTapDue && TapButton(kSuperPower))
        _superPowerTapDue = _now + kReactionSeconds + _frameSeconds;
    const LevelView level = GameView::Level();
    // The living robots in view, nearest first. One behind a shield is left alone until the shield drops.
    std::vector<const EnemyView*> robots;
    for (const EnemyView& enemy : level.enemies) {
        if (enemy.health > 0 && !enemy.shielded && InView(enemy.view))
            robots.push_back(&enemy);
    }
    const auto nearestFirst = [](const EnemyView* a, const EnemyView* b) { return a->view.z < b->view.z; };
    std::sort(robots.begin(), robots.end(), nearestFirst);
    // Shots on their way come first: each one shot down is a hit the player does not take.
    // A shot past the reach of the hands' aim (one that has come close, over the eyes) is let go.
    std::vector<const EnemyView*> shots;
    for (const EnemyView& shot : level.shots) {
        if (InView(shot.view) && (Reaches(level.left, shot.aimLeft) || Reaches(level.right, shot.aimRight)))
            shots.push_back(&shot);
    }
    std::sort(shots.begin(), shots.end(), nearestFirst);
    // With the robots down, the hands turn to what else holds the ride: an egg to break, then a stunned pet to
    // recharge.
    const EnemyView stunnedPet{kPetTargetId, level.pet.health, level.pet.view};
    if (robots.empty() && shots.empty()) {
        for (const EnemyView& target : level.targets) {
            if (target.health > 0 && InView(target.view))
                robots.push_back(&target);
        }
    }
    if (robots.empty() && shots.empty() && level.pet.shown && level.pet.stunned && InView(level.pet.view))
        robots.push_back(&stunnedPet);
    // A robot about to strike outweighs any shot.
    const bool robotClose = !robots.empty() && robots.front()->view.z <= kCloseDepth;
    std::vector<const EnemyView*> targets = robotClose ? robots : shots;
    if (!robotClose)
        targets.insert(targets.end(), robots.begin(), robots.end());
    const EnemyView* forLeft = targets.empty() ? nullptr : targets.front();
    const EnemyView* forRight = forLeft;
    // Two targets and both hands up: each hand takes the one on its side, unless a robot is about to strike.
    if (targets.size() > 1 && !robotClose && Usable(level.left) && Usable(level.right)) {
        forLeft = targets[0];
        forRight = targets[1];
        if (forLeft->view.x > forRight->view.x)
            std::swap(forLeft, forRight);
    }
    Steer(_left, level.left, forLeft, _right);
    Steer(_right, level.right, forRight, _left);
}

engine::Vec2 Bot::AimPoint(const Hand& hand, const EnemyView& target) {
    const engine::Vec3& at = hand.anchor.x < kHalfWidth ? target.aimLeft : target.aimRight;
    // Behind the hand the line through the target tells nothing; the aim goes where the target is seen.
    if (at.z <= 0)
        return {target.view.x, target.view.y};
    return {at.x, at.y};
}

engine::Vec2 Bot::PressFor(const Hand& hand, const HandView& view, const EnemyView& target) {
    // Down where the drag to come has room: the anchor, moved as little as the drag needs.
    const engine::Vec2 drag = (AimPoint(hand, target) - engine::Vec2(view.aim.x, view.aim.y)) / hand.feel;
    const bool left = hand.anchor.x < kHalfWidth;
    const float from = left ? kEdge : kHalfWidth + kMiddleGap;
    const float to = left ? kHalfWidth - kMiddleGap : 1 - kEdge;
    engine::Vec2 at = glm::clamp(hand.anchor, engine::Vec2(kEdge) - drag, engine::Vec2(1 - kEdge) - drag);
    at.x = std::clamp(at.x, from, to);
    at.y = std::clamp(at.y, kEdge, 1 - kEdge);
    return at;
}

void Bot::Steer(Hand& hand, const HandView& view, const EnemyView* target, const Hand& other) {
    // A chain still holding a wreck catches nothing else: the finger lifts, and the next look grips again.
    if (view.holdsDead && hand.held) {
        const int grip = hand.grip;
        Later(kReactionSeconds, [this, &hand, grip] {
            if (hand.grip == grip)
                Release(hand);
        });
        return;
    }
    if (target && view.ready && view.kind == HandView::Kind::Aims) {
        Learn(hand, view);
        if (!hand.held) {
            const int grip = hand.grip;
            const engine::Vec2 at = PressFor(hand, view, *target);
            Later(kReactionSeconds, [this, &hand, grip, at] {
                if (hand.grip == grip)
                    Press(hand, at);
            });
            return;
        }
        Drag(hand, view, *target);
        return;
    }
    if (target && view.ready && view.kind == HandView::Kind::Taps)
        TapAt(hand, {target->view.x, target->view.y}, other);
    // Nothing to aim at, or no hand to aim with: the finger lifts.
    if (hand.held) {
        const int grip = hand.grip;
        Later(kReactionSeconds, [this, &hand, grip] {
            if (hand.grip == grip)
                Release(hand);
        });
    }
}

void Bot::Learn(Hand& hand, const HandView& view) {
    const engine::Vec2 aim(view.aim.x, view.aim.y);
    if (!hand.held || view.aim.z <= 0) {
        hand.learning = false;
        return;
    }
    if (!hand.learning || hand.learntGrip != hand.grip) {
        hand.learning = true;
        hand.learntGrip = hand.grip;
        hand.learntFinger = hand.at;
        hand.learntAim = aim;
        return;
    }
    const engine::Vec2 moved = hand.at - hand.learntFinger;
    bool learnt = false;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(moved[axis]) < kLearnDistance)
            continue;
        const float feel = (aim[axis] - hand.learntAim[axis]) / moved[axis];
        // An aim held at the end of its reach follows the finger no further: that teaches nothing.
        if (feel > kMinFeel && feel < kMaxFeel)
            hand.feel[axis] = (hand.feel[axis] + feel) / 2;
        learnt = true;
    }
    if (learnt) {
        hand.learntFinger = hand.at;
        hand.learntAim = aim;
    }
}

void Bot::Drag(Hand& hand, const HandView& view, const EnemyView& target) {
    // Where the finger must be for the aim to lie on the robot, from where both were when the bot looked.
    const engine::Vec2 aim(view.aim.x, view.aim.y);
    const engine::Vec2 error = AimPoint(hand, target) - aim;
    engine::Vec2 to = hand.at + error / hand.feel;
    const engine::Vec2 drag = InWidths(to - hand.press);
    const bool outside = to.x < kEdge || to.x > 1 - kEdge || to.y < kEdge || to.y > 1 - kEdge;
    const int grip = hand.grip;
    if (outside || std::max(std::fabs(drag.x), std::fabs(drag.y)) > kMaxDragWidths) {
        if (glm::length(InWidths(hand.at - hand.press)) > kRegripWidths) {
            const engine::Vec2 at = PressFor(hand, view, target);
            Later(kReactionSeconds, [this, &hand, grip, at] {
                if (hand.grip != grip)
                    return;
                Release(hand);
                const int lifted = hand.grip;
                Later(2 * _frameSeconds, [this, &hand, lifted, at] {
                    if (hand.grip == lifted)
                        Press(hand, at);
                });
            });
            return;
        }
        to = hand.press + FromWidths(glm::clamp(drag, engine::Vec2(-kMaxDragWidths), engine::Vec2(kMaxDragWidths)));
        to = glm::clamp(to, engine::Vec2(kEdge), engine::Vec2(1 - kEdge));
    }
    Later(kReactionSeconds, [this, &hand, grip, to] {
        if (!hand.held || hand.grip != grip)
            return;
        _game.FingerMove(hand.finger, to.x, to.y);
        hand.at = to;
    });
}

void Bot::TapAt(Hand& hand, const engine::Vec2& at, const Hand& other) {
    if (_now - hand.tappedAt < kTapSeconds)
        return;
    // A half already held by the other finger swallows a second finger's tap: the robot waits.
    if (other.held && (at.x < kHalfWidth) == (other.anchor.x < kHalfWidth))
        return;
    hand.tappedAt = _now;
    Later(kReactionSeconds, [this, &hand, at] { _game.FingerDown(hand.finger, at.x, at.y); });
    Later(kReactionSeconds + _frameSeconds, [this, &hand] { _game.FingerUp(hand.finger); });
}

void Bot::Press(Hand& hand, const engine::Vec2& at) {
    if (hand.held)
        return;
    _game.FingerDown(hand.finger, at.x, at.y);
    hand.held = true;
    hand.at = at;
    hand.press = at;
    ++hand.grip;
}

void Bot::Release(Hand& hand) {
    if (!hand.held)
        return;
    _game.FingerUp(hand.finger);
    hand.held = false;
    ++hand.grip;
}

void Bot::ReleaseAll() {
    _actions.clear();
    Release(_left);
    Release(_right);
    // A tap cut short by the clearing still lifts.
    for (int finger : {kTapFinger, kLeftFinger, kRightFinger})
        _game.FingerUp(finger);
}

int Bot::Play(int levels) {
    int deaths = 0;
    for (int won = 0; won < levels; ++won) {
        int lost = 0;
        while (!Fight().won) {
            ++deaths;
            if (++lost > kRetries)
                throw BotGaveUp(fmt::format("lost level {} of {} {} times", won + 1, levels, lost));
        }
    }
    ReachLobby();
    return deaths;
}

}  // namespace playtest

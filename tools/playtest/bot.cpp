#include "playtest/bot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "playtest/game_view.h"

namespace playtest {

namespace {

// Fingers: one for taps, one for each hand.
constexpr int kTapFinger = 0;
constexpr int kLeftFinger = 1;
constexpr int kRightFinger = 2;
// Where each hand's finger goes down: low in its half, clear of the display's buttons.
constexpr float kAnchorY = 0.3f;
constexpr float kHalfWidth = 0.5f;  // of the view
constexpr float kEdge = 0.02f;      // kept from the edges of the view and between the halves

// What the bot taps between levels: consent it accepts, offers it declines, screens it moves on from.
const std::vector<std::string> kPassing = {"Accept", "ACCEPT", "No thanks", "NO THANKS", "No, thanks",
                                           "Skip",   "SKIP",   "Later",     "Continue",  "CONTINUE"};
// What starts a level from the lobby: the play tab, which starts the level once it is the selected one.
const std::vector<std::string> kPlay = {"Play"};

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

bool Bot::TapButton(const std::vector<std::string>& namesOrTexts) {
    for (const app::Game::PressableButton& button : _game.PressableButtons()) {
        const bool wanted = std::any_of(namesOrTexts.begin(), namesOrTexts.end(), [&](const std::string& wanted) {
            return button.name == wanted || button.text == wanted;
        });
        if (!wanted)
            continue;
        const float x = button.x;
        const float y = button.y;
        Later(kReactionSeconds, [this, x, y] { _game.FingerDown(kTapFinger, x, y); });
        Later(kReactionSeconds + _frameSeconds, [this] { _game.FingerUp(kTapFinger); });
        return true;
    }
    return false;
}

bool Bot::LobbyReady() const {
    // Shown is not enough: a cover may still lie over it, and then nothing on it can be pressed.
    if (!GameView::LobbyShown())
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
            if (TapButton(kPassing)) {
                // Something stands before the lobby; the tap is on its way.
            } else if (LobbyReady() || (GameView::LevelShown() && !_watch->Won() && !_watch->Died())) {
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
    _watch->Reset();
    while (!_watch->Started()) {
        if (!Busy() && LobbyReady())
            TapButton(kPlay);
        if (_now >= limit)
            throw BotGaveUp(fmt::format("the level did not start within {} s of the lobby", kLobbyLimitSeconds));
        Tick();
    }
}

Bot::FightResult Bot::Fight() {
    ReachLobby();
    if (!GameView::LevelShown())
        StartLevel();
    const double start = _now;
    const double limit = _now + kFightLimitSeconds;
    double nextLook = _now;
    while (!_watch->Won() && !_watch->Died()) {
        if (_now >= limit) {
            ReleaseAll();
            throw BotGaveUp(fmt::format("the level was neither won nor lost within {} s", kFightLimitSeconds));
        }
        if (_now >= nextLook) {
            TakeAim();
            nextLook = _now + kReactionSeconds;
        }
        Tick();
    }
    ReleaseAll();
    return {_watch->Won(), _now - start};
}

engine::Vec2 Bot::FingerFor(const Aim& aim, const engine::Vec2& target) {
    // A hand's aim moves from the middle of the view by its finger's drag measured in widths of its half: a drag
    // of the target's offset from the middle brings the aim onto the target.
    const engine::Vec2 middle(0.5f, 0.5f);
    engine::Vec2 at = aim.anchor + (target - middle);
    const float left = aim.anchor.x < kHalfWidth ? kEdge : kHalfWidth + kEdge;
    const float right = aim.anchor.x < kHalfWidth ? kHalfWidth - kEdge : 1 - kEdge;
    at.x = std::clamp(at.x, left, right);
    at.y = std::clamp(at.y, kEdge, 1 - kEdge);
    return at;
}

void Bot::TakeAim() {
    // The enemy in front nearest to the middle of the view, as seen now; the fingers follow a reaction later.
    const LevelView level = GameView::Level();
    std::optional<engine::Vec2> target;
    float best = std::numeric_limits<float>::max();
    for (const EnemyView& enemy : level.enemies) {
        if (enemy.health <= 0 || enemy.view.z <= 0)
            continue;
        const engine::Vec2 at(enemy.view.x, enemy.view.y);
        const float off = glm::length(at - engine::Vec2(0.5f, 0.5f));
        if (off < best) {
            best = off;
            target = at;
        }
    }
    for (Aim* aim : {&_left, &_right}) {
        if (!target) {
            Later(kReactionSeconds, [this, aim] { Release(*aim); });
            continue;
        }
        const engine::Vec2 to = FingerFor(*aim, *target);
        Later(kReactionSeconds, [this, aim, to] {
            if (!aim->held) {
                _game.FingerDown(aim->finger, aim->anchor.x, aim->anchor.y);
                aim->held = true;
                aim->at = aim->anchor;
                return;
            }
            _game.FingerMove(aim->finger, to.x, to.y);
            aim->at = to;
        });
    }
}

void Bot::Release(Aim& aim) {
    if (!aim.held)
        return;
    _game.FingerUp(aim.finger);
    aim.held = false;
}

void Bot::ReleaseAll() {
    _actions.clear();
    Release(_left);
    Release(_right);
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

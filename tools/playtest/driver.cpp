/*
 * Turns one line of text into an action on a headless game and answers with one line of JSON.
 * Execute splits the line, checks its words with the small parsing helpers, and hands the work to
 * the game, the virtual clock, the journal or the bot. Failures travel as exceptions to its single
 * catch, which turns them into the answer. Commands run their frames through Step, and the bot
 * receives Step as its callback, so game, clock and after-frame watcher move together whoever is
 * acting. Waiting loops count game time in frames and throw at their limit.
 */
#include "playtest/driver.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/core/object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/pets_manager.h"
#include "foundation/profile/player_profile.h"
#include "gameplay/levels/world_logic.h"
#include "platform/local/local_notification_service.h"
#include "platform/service_settings.h"
#include "playtest/bot.h"
#include "playtest/game_view.h"
#include "playtest/journal.h"
#include "playtest/record_json.h"
#include "playtest/virtual_clock.h"
#include "store/debug/debug_entry.h"
#include "store/debug/debug_options.h"

namespace playtest {
namespace {

using Json = nlohmann::json;

/// A command's failure, answered as {"ok": false, "error": ...}.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Splits on any whitespace, so repeated blanks and a trailing '\r' leave no word behind. A blank
// line gives an empty list, which Execute must refuse before it reads the command at index 0.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

/// The rest of the line after the command word, as typed.
std::string Rest(std::string_view line) {
    // Skips leading blanks, the command word and the blanks after it, then keeps the remainder
    // whole: "until  Level 5" gives "Level 5". Names, paths and JSON need this, because joining
    // the split words again would lose their inner spacing.
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    size_t space = line.find_first_of(" \t", start);
    if (space == std::string_view::npos)
        return {};
    size_t text = line.find_first_not_of(" \t", space);
    if (text == std::string_view::npos)
        return {};
    std::string rest(line.substr(text));
    // Drops the carriage return of a line that ended in CRLF, which would otherwise become part of
    // a file name or of the text searched for.
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' '))
        rest.pop_back();
    return rest;
}

// The index counts the command word as 0, so the first argument is 1.
double Number(const std::vector<std::string>& words, size_t index, const char* what) {
    if (index >= words.size())
        throw CommandError(std::string("missing ") + what);
    try {
        size_t used = 0;
        double value = std::stod(words[index], &used);
        // std::stod stops quietly at the first character it cannot use: "5s" yields 5 with one of
        // two characters used, and is refused here. It also reads "inf" and "nan", which would
        // defeat the range checks and loop limits of the callers.
        if (used != words[index].size() || !std::isfinite(value))
            throw std::invalid_argument(words[index]);
        return value;
    } catch (const std::exception&) {
        // Also reached when std::stod throws by itself, for no digits at all or for a value beyond
        // double such as "1e999", so the user sees one message for every kind of bad number.
        throw CommandError(std::string("not a number for ") + what + ": '" + words[index] + "'");
    }
}

/// A whole number such as a finger's id.
int Integer(const std::vector<std::string>& words, size_t index, const char* what) {
    double value = Number(words, index, what);
    // "2" and "2.0" pass, "2.5" does not. The bound of a million keeps the cast below within the
    // range of int, where a larger double would be undefined behaviour.
    if (value != std::floor(value) || std::fabs(value) > 1e6)
        throw CommandError(std::string("not a whole number for ") + what + ": '" + words[index] + "'");
    return static_cast<int>(value);
}

/// Fails unless the command has exactly this many words after its name.
void Arguments(const std::vector<std::string>& words, size_t count, const char* usage) {
    // The one added is the command word itself. An exact count means that surplus words fail
    // instead of being silently ignored.
    if (words.size() != count + 1)
        throw CommandError(std::string("usage: ") + usage);
}

/// Whether a word reads as a number (so `tap 0.5 0.5` is a position and `tap PLAY` a name).
bool LooksNumeric(const std::string& word) {
    // The first character alone decides, so "-0.5" counts as a position and gets the range error
    // rather than a futile search for a button. The cast matters because std::isdigit is undefined
    // for negative char values, as bytes of UTF-8 text can be.
    return !word.empty() &&
           (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '.' || word[0] == '-' || word[0] == '+');
}

// Both ends are allowed: 0 and 1 are the edges of the view.
double Fraction(const std::vector<std::string>& words, size_t index, const char* what) {
    double value = Number(words, index, what);
    if (value < 0 || value > 1)
        throw CommandError(std::string(what) + " must lie between 0 and 1");
    return value;
}

}  // namespace

// The order of construction matters: the clock must exist before the game that is given a pointer
// to it, the service defaults are set before the game starts, and the bot comes last because it
// holds a reference to the game.
Driver::Driver(DriverSettings settings) : _settings(std::move(settings)) {
    double start = 0;
    try {
        start = _settings.clock.empty() ? engine::SystemWallClock().NowUtcSeconds()
                                        : VirtualClock::ParseUtc(_settings.clock);
    } catch (const std::invalid_argument& error) {
        // A malformed start time is reported as a start-up failure, the one exception type the
        // constructor promises its callers, with the option's name in front.
        throw app::StartupError(std::string("--clock: ") + error.what());
    }
    _clock = std::make_unique<VirtualClock>(start);
    _journal = std::make_unique<Journal>();
    // The system region is the same on every machine, so that runs repeat; the --services file may still set it.
    platform::ServiceSettings::SetDefaults(R"({"region": "US"})");
    app::Game::Settings game;
    game.options.dataDir = _settings.dataDir;
    game.options.contentDir = _settings.contentDir.empty() ? app::DefaultContentDir() : _settings.contentDir;
    game.options.servicesFile = _settings.servicesFile;
    game.presentation = app::Presentation::Headless;
    game.seed = _settings.seed;
    // The game gets a plain pointer while the driver keeps ownership. The clock is declared before
    // the game in the class, so it is destroyed after it.
    game.clock = _clock.get();
    _game = std::make_unique<app::Game>(std::move(game));
    _game->Start();
    // The callback goes through Driver::Step rather than the game's own, or the wall clock would
    // stand still and the watcher would miss frames during the bot's commands. Capturing this is
    // valid for the bot's life, since a Driver can be neither copied nor moved.
    _bot = std::make_unique<Bot>(
        *_game, [this] { Step(); }, kFrameSeconds);
}

Driver::~Driver() {
    Close();
}

void Driver::Close() {
    // The bot goes first because it refers to the game. From here on _bot is null, so lobby, fight
    // and play must not be executed after Close.
    _bot.reset();
    if (_game)
        _game->Quit();
}

// The game runs its frame at the clock's present time and the clock moves afterwards, so the
// watcher already sees the time at which the next frame will run.
void Driver::Step() {
    _game->Step(kFrameSeconds);
    _clock->Advance(kFrameSeconds);
    if (_afterFrame)
        _afterFrame();
}

void Driver::RunFor(double seconds) {
    // Rounds up to whole frames: 0.02 s is 1.2 frames and runs 2, and 0 runs none. The small
    // subtraction keeps a quotient a hair above a whole number, say 30.0000001, from costing an
    // extra frame.
    int frames = static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-6));
    for (int i = 0; i < frames; ++i)
        Step();
}

void Driver::WaitForLevel() {
    double waited = 0;
    // Tested before each frame, so nothing runs when a level is already current. Both conditions
    // are needed, as the callers rely on a loaded world and on a level chosen in it.
    while (!gameplay::WorldLogic::IsWorldLoaded() || !gameplay::WorldLogic::IsLevelChoosed()) {
        if (waited >= kLevelLoadLimitSeconds)
            throw CommandError(fmt::format("no level was loaded within {} s", kLevelLoadLimitSeconds));
        Step();
        waited += kFrameSeconds;
    }
}

void Driver::JumpToLevel(int number) {
    using foundation::Hub;
    if (number < 1)
        throw CommandError("N counts levels from 1");
    // A jump waits for the level being loaded, so that no second world comes in beside it.
    WaitForLevel();
    // Made after the wait, so that an earlier load is not counted, and before the publishing
    // below, so that a load completing inside a Publish call is not missed.
    LevelWatch watch;
    // The profile's index starts at 0 while the command counts from 1.
    const int current = foundation::PlayerProfile::VisualLevelIndex() + 1;
    // With level 4 current, "level 5" publishes ForceGoToLevel and then LoadLevel, "level 9"
    // publishes ForceGoToLevel and then ReloadLevel, and "level 4" only ReloadLevel.
    if (number != current)
        Hub::ForceGoToLevel.Publish(number);
    // The next level comes on as after a win, riding on when it shares the world; any other is built afresh.
    if (number == current + 1)
        Hub::LoadLevel.Publish();
    else
        Hub::ReloadLevel.Publish();
    double waited = 0;
    while (watch.Loads() == 0) {
        if (waited >= kLevelLoadLimitSeconds)
            throw CommandError(fmt::format("level {} did not load within {} s", number, kLevelLoadLimitSeconds));
        Step();
        waited += kFrameSeconds;
    }
}

void Driver::Equip(const std::string& left, const std::string& right) {
    using foundation::HandsManager;
    engine::Ref<HandsManager> hands = HandsManager::Instance();
    if (!hands)
        throw CommandError("the game has no hands manager");
    // Both ids are looked up before anything is unlocked, so a wrong second id leaves the profile
    // as it was instead of half changed.
    for (const std::string& id : {left, right}) {
        if (!hands->GetHandConfig(id))
            throw CommandError("no hand has the id '" + id + "'");
    }
    HandsManager::UnlockHand(left);
    HandsManager::UnlockHand(right);
    HandsManager::SelectLeftHand(left);
    HandsManager::SelectRightHand(right);
    // One frame passes so that the game can act on the new selection before the command answers.
    Step();
}

void Driver::ChoosePet(const std::string& id) {
    using foundation::PetsManager;
    engine::Ref<PetsManager> pets = PetsManager::Instance();
    if (!pets)
        throw CommandError("the game has no pets manager");
    // The id is checked first, so an unknown one fails before either the unlocking or the
    // selection.
    if (!pets->GetPetConfig(id))
        throw CommandError("no pet has the id '" + id + "'");
    PetsManager::UnlockPet(id);
    PetsManager::SelectPet(id);
    Step();
}

std::optional<std::string> Driver::UseDebugEntry(const std::string& name, const std::optional<std::string>& value) {
    // The same list the debug panel shows, so that a script and a tester reach the same entries.
    std::vector<store::DebugEntry> entries = store::DebugOptions::Instance().Entries();
    std::optional<std::string> shown;
    try {
        const store::DebugEntry& entry = store::FindDebugEntry(entries, name);
        // The call gives back text for either kind of entry, but only a value entry passes it on.
        // An action returns nullopt, and the answer then has no "value" key.
        const std::string text = store::UseDebugEntry(entry, value);
        if (entry.IsValue())
            shown = text;
    } catch (const store::DebugEntryError& error) {
        throw CommandError(error.what());
    }
    Step();
    return shown;
}

std::string Driver::Help() {
    // The limits are filled in from the constants, so the text follows when one changes. The
    // placeholders are matched by position: a limit added in the text needs its argument at the
    // same place in the list at the end.
    return fmt::format(
        "Commands, one a line; each answers one line of JSON with \"ok\" (and \"error\" when not ok):\n"
        "  wait SECONDS         runs that long; at most {} s of game time a command\n"
        "  until TEXT           runs until a visible text contains TEXT; fails after {} s\n"
        "  screen               texts, and buttons with name, text, x, y\n"
        "  tap X Y | tap NAME   presses and releases at a point or on a button by name or text\n"
        "  down ID X Y, move ID X Y, up ID   one finger; each takes a frame\n"
        "  lobby                runs until the lobby or a level is ready, passing what stands before it\n"
        "  fight                as lobby, then the bot plays the level until it is won or the player dies:\n"
        "                       won, seconds; gives up after {} s\n"
        "  play N               the bot wins N levels (at most {}), trying a lost one again up to {} times:\n"
        "                       deaths\n"
        "  level N              jumps to level N (from 1): the next one as after a win, any other loaded afresh\n"
        "  equip LEFT RIGHT     unlocks and selects two hands by id\n"
        "  pet ID               unlocks and selects a pet by id\n"
        "  debug NAME [VALUE]   uses a debug panel entry by its name in the code: runs an action, or sets a\n"
        "                       value (without VALUE only reads it): value\n"
        "  pause, resume        the application's pause\n"
        "  clock SECONDS        moves the wall clock, also backwards\n"
        "  services JSON        merges into the service settings\n"
        "  state                record, level (number, progress, enemies, targets, pet), notifications\n"
        "                       (channels, scheduled, shown, permission), errors, objects\n"
        "  journal              entries since the last call: time, kind, name, data\n"
        "  shot FILE            draws the frame into a PNG: triangles, drawCalls\n"
        "Positions are fractions of the view from (0, 0) at the bottom left to (1, 1).\n"
        "The bot acts only by fingers on the screen, a quarter of a second after what it saw.\n"
        "Exit status: 0 if every command was ok, 1 if not, 2 if the game could not start.",
        kMaxWaitSeconds, kUntilLimitSeconds, Bot::kFightLimitSeconds, kMaxPlayLevels, Bot::kRetries);
}

// Commands fill in the answer as they go and throw to fail. The JSON is built before the try block
// so that the catch can replace it.
std::string Driver::Execute(std::string_view line) {
    std::vector<std::string> words = Words(line);
    Json answer = {{"ok", true}};
    try {
        if (words.empty())
            throw CommandError("empty command");
        const std::string& command = words[0];
        if (command == "wait") {
            Arguments(words, 1, "wait SECONDS");
            double seconds = Number(words, 1, "SECONDS");
            if (seconds < 0)
                throw CommandError("SECONDS must not be negative");
            if (seconds > kMaxWaitSeconds)
                throw CommandError(
                    fmt::format("SECONDS must be at most {} (wait several times for longer)", kMaxWaitSeconds));
            // Seconds are already known to be finite, not negative and at most 600, which bounds
            // the number of frames at about 36000.
            RunFor(seconds);
        } else if (command == "until") {
            std::string text = Rest(line);
            if (text.empty())
                throw CommandError("missing TEXT");
            double waited = 0;
            bool found = false;
            // The screen is searched before each frame, so a text already visible answers with 0
            // seconds and no frame run. The match is a case-sensitive part of a text: "until
            // Level" finds "Level 5".
            while (!found) {
                for (const std::string& visible : _game->VisibleTexts()) {
                    if (visible.find(text) != std::string::npos)
                        found = true;
                }
                if (found)
                    break;
                if (waited >= kUntilLimitSeconds)
                    throw CommandError(
                        fmt::format("no visible text contains '{}' after {} s", text, kUntilLimitSeconds));
                Step();
                waited += kFrameSeconds;
            }
            answer["seconds"] = waited;
        } else if (command == "screen") {
            Arguments(words, 0, "screen");
            answer["texts"] = _game->VisibleTexts();
            Json buttons = Json::array();
            for (const auto& button : _game->PressableButtons()) {
                buttons.push_back({{"name", button.name}, {"text", button.text}, {"x", button.x}, {"y", button.y}});
            }
            answer["buttons"] = buttons;
        } else if (command == "tap") {
            // Each branch below either sets both coordinates or throws, so they are never read
            // unset.
            float x, y;
            if (words.size() >= 2 && LooksNumeric(words[1])) {
                Arguments(words, 2, "tap X Y");
                x = static_cast<float>(Fraction(words, 1, "X"));
                y = static_cast<float>(Fraction(words, 2, "Y"));
            } else {
                std::string name = Rest(line);
                if (name.empty())
                    throw CommandError("tap needs X Y or a button's name or text");
                bool found = false;
                // Unlike until, this wants the whole name or the whole text. When several buttons
                // match, the first in the game's list is pressed.
                for (const auto& button : _game->PressableButtons()) {
                    if (button.name == name || button.text == name) {
                        x = button.x;
                        y = button.y;
                        found = true;
                        break;
                    }
                }
                if (!found)
                    throw CommandError("no pressable button is named or reads '" + name + "'");
            }
            // Press and release each get a frame of their own, so that the game sees the finger
            // down for one frame. This is finger 0, the same one that "down 0" would use.
            _game->FingerDown(0, x, y);
            Step();
            _game->FingerUp(0);
            Step();
        } else if (command == "down" || command == "move") {
            Arguments(words, 3, command == "down" ? "down ID X Y" : "move ID X Y");
            int id = Integer(words, 1, "ID");
            float x = static_cast<float>(Fraction(words, 2, "X"));
            float y = static_cast<float>(Fraction(words, 3, "Y"));
            command == "down" ? _game->FingerDown(id, x, y) : _game->FingerMove(id, x, y);
            Step();
        } else if (command == "up") {
            Arguments(words, 1, "up ID");
            _game->FingerUp(Integer(words, 1, "ID"));
            Step();
        } else if (command == "pause" || command == "resume") {
            Arguments(words, 0, command.c_str());
            // The frame that follows runs even while paused, so the game can react to the change.
            _game->SetPaused(command == "pause");
            Step();
        } else if (command == "clock") {
            Arguments(words, 1, "clock SECONDS");
            // Only the wall clock jumps. No game time is made up for it: after "clock 3600" the
            // game has run a single frame.
            _clock->Advance(Number(words, 1, "SECONDS"));
            Step();
        } else if (command == "services") {
            try {
                // Takes the untouched rest of the line, since JSON may hold spaces, also inside
                // its strings. No frame is run afterwards.
                platform::ServiceSettings::Merge(Rest(line));
            } catch (const platform::ServiceSettingsError& error) {
                throw CommandError(error.what());
            }
        } else if (command == "journal") {
            Arguments(words, 0, "journal");
            Json entries = Json::array();
            for (auto& entry : _journal->Take()) {
                // Parsing with exceptions switched off yields a discarded value for data that is
                // not JSON. Such data is then passed on as a plain string, so one odd entry cannot
                // fail the whole command.
                Json data = Json::parse(entry.data, nullptr, false);
                entries.push_back({{"time", entry.time},
                                   {"kind", entry.kind},
                                   {"name", entry.name},
                                   {"data", data.is_discarded() ? Json(entry.data) : data}});
            }
            answer["entries"] = entries;
        } else if (command == "lobby") {
            Arguments(words, 0, "lobby");
            // When the bot gives up it throws a runtime error, which becomes this command's error
            // answer, as it does for fight and play.
            _bot->ReachLobby();
        } else if (command == "fight") {
            Arguments(words, 0, "fight");
            const Bot::FightResult result = _bot->Fight();
            answer["won"] = result.won;
            answer["seconds"] = result.seconds;
        } else if (command == "play") {
            Arguments(words, 1, "play N");
            const int levels = Integer(words, 1, "N");
            if (levels < 1 || levels > kMaxPlayLevels)
                throw CommandError(fmt::format("N must lie between 1 and {}", kMaxPlayLevels));
            answer["deaths"] = _bot->Play(levels);
        } else if (command == "level") {
            Arguments(words, 1, "level N");
            JumpToLevel(Integer(words, 1, "N"));
        } else if (command == "equip") {
            Arguments(words, 2, "equip LEFT RIGHT");
            Equip(words[1], words[2]);
        } else if (command == "pet") {
            Arguments(words, 1, "pet ID");
            ChoosePet(words[1]);
        } else if (command == "debug") {
            // The value is a single word. One containing a space makes four words and is refused.
            if (words.size() != 2 && words.size() != 3)
                throw CommandError("usage: debug NAME [VALUE]");
            std::optional<std::string> value;
            if (words.size() == 3)
                value = words[2];
            if (std::optional<std::string> shown = UseDebugEntry(words[1], value))
                answer["value"] = *shown;
        } else if (command == "state") {
            Arguments(words, 0, "state");
            // The record comes as JSON text and is parsed so that it nests in the answer as an
            // object instead of a quoted string full of escapes.
            answer["record"] = Json::parse(PlayerRecordJson());
            const LevelView level = GameView::Level();
            Json enemies = Json::array();
            for (const EnemyView& enemy : level.enemies)
                enemies.push_back({{"health", enemy.health}, {"view", {enemy.view.x, enemy.view.y}}});
            Json targets = Json::array();
            for (const EnemyView& target : level.targets)
                targets.push_back({{"health", target.health}, {"view", {target.view.x, target.view.y}}});
            answer["level"] = {
                {"number", level.number}, {"progress", level.progress}, {"enemies", enemies}, {"targets", targets}};
            // The "pet" key is left out when no pet is shown, so a script must test for the key
            // before reading its fields.
            if (level.pet.shown)
                answer["level"]["pet"] = {{"id", level.pet.id},
                                          {"health", level.pet.health},
                                          {"stunned", level.pet.stunned},
                                          {"view", {level.pet.view.x, level.pet.view.y}}};
            // What the phone's notification tray holds: the schedule in firing order and what it has shown.
            if (auto* tray =
                    dynamic_cast<platform::LocalNotificationService*>(platform::NotificationService::Installed()))
                answer["notifications"] = Json::parse(tray->Dump());
            answer["errors"] = _journal->Errors();
            answer["objects"] = engine::Object::LiveCount();
        } else if (command == "shot") {
            std::string path = Rest(line);
            if (path.empty())
                throw CommandError("missing FILE");
            auto stats = _game->Screenshot(path);
            answer["triangles"] = stats.triangles;
            answer["drawCalls"] = stats.drawCalls;
        } else {
            throw CommandError("unknown command '" + command + "'");
        }
    } catch (const std::exception& error) {
        // Assigning a new object discards whatever the command had already put into the answer, so
        // a failure carries only "ok" and "error".
        answer = {{"ok", false}, {"error", error.what()}};
    }
    // Goes one way only: after a single failure AllOk stays false for the rest of the run, however
    // many commands succeed later.
    if (!answer["ok"].get<bool>())
        _allOk = false;
    // The indent of -1 keeps the answer on one line, and UTF-8 is written as it is rather than
    // escaped. Replacing invalid bytes matters because dump would otherwise throw on them, and
    // here, outside the try block, that would escape to the caller.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace playtest

/*
 * Keeps the single in-memory player record, fills it from the save file at start-up and writes it
 * back whole. Init comes first: until the record is loaded and upgraded, both save calls return
 * without writing. Loading ends in either a decoded record or a fresh one, and an unreadable file
 * is renamed out of the way when possible. Setters change memory, then inform the hub and, for
 * sound and vibration, SettingsOutputs. The disk is written through WriteRecord, normally when the
 * relay object reports lost focus or a pause.
 */
#include "foundation/profile/player_profile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <span>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "engine/content/content.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/process.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/days_checker.h"
#include "foundation/profile/play_time_tracker.h"
#include "foundation/profile/player_data_codec.h"
#include "foundation/profile/settings_outputs.h"

namespace foundation {

namespace {

/// How many unreadable saves are kept beside the live one before the next is left to be replaced.
constexpr int kMaxSetAsideFiles = 100;

/// Sits in the scene that is never unloaded and hands the application's pause and focus to the store.
class ApplicationStateRelay final : public engine::Component {
protected:
    void OnFocus(bool focused) override { PlayerProfile::OnApplicationFocus(focused); }
    void OnPause(bool paused) override { PlayerProfile::OnApplicationPause(paused); }
};

// Empty until Init creates the relay, so a repeated Init does not add a second one that would
// report each pause twice.
engine::Ref<engine::SceneObject> gRelayObject;

/// The file's birth time in whole UTC seconds, or 0 when the file system does not keep it.
std::int64_t FileCreationTime(const std::string& path) {
    struct statx info {};
    // statx can succeed without supplying a birth time, so the returned mask is checked as well as
    // the result code.
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &info) != 0 || !(info.stx_mask & STATX_BTIME))
        return 0;
    return info.stx_btime.tv_sec;
}

// Every failure leaves as an exception, whether from the size query, the limit, the read or the
// decoder, so LoadData handles them all in one catch.
PlayerData ReadRecord(const std::string& path) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        throw std::runtime_error(fmt::format("cannot read '{}': {}", path, error.message()));
    // The reader refuses an oversized stream anyway; checking first keeps a huge file from being read whole.
    if (size > PlayerDataReadOptions().limits.maxStreamBytes)
        throw std::runtime_error(fmt::format("the file holds {} bytes, more than any record", size));
    std::optional<std::string> bytes = engine::files::Read(path);
    if (!bytes)
        throw std::runtime_error(fmt::format("cannot read '{}'", path));
    return DecodePlayerData(std::as_bytes(std::span(bytes->data(), bytes->size())));
}

}  // namespace

const std::string& PlayerProfile::DirPath() {
    if (!_dirPath)
        _dirPath = engine::files::Join(engine::files::DataFolder(), kFolderName);
    return *_dirPath;
}

const std::string& PlayerProfile::FullPath() {
    if (!_fullPath)
        _fullPath = engine::files::Join(DirPath(), kFileName);
    return *_fullPath;
}

void PlayerProfile::Init() {
    LoadData();
    SettingsOutputs::SetListenerVolume(_data.SoundDisabled ? 0.0f : 1.0f);
    SettingsOutputs::SetHapticsDisabled(_data.VibroDisabled);
    UpgradePlayerData(_data);
    // Raised only after the upgrade, so a save requested earlier in Init writes nothing.
    _loadedPreviously = true;
    if (!gRelayObject) {
        engine::SceneObject& relay = engine::Scenes::Persistent().CreateObject("PlayerProfile");
        relay.AddComponent<ApplicationStateRelay>();
        gRelayObject = engine::Ref<engine::SceneObject>(&relay);
    }
}

void PlayerProfile::LoadData() {
    const std::string& path = FullPath();
    // A missing file is an ordinary first start: no warning is logged and nothing is set aside.
    if (!engine::files::Exists(path)) {
        CreateNewPlayerDataInstance();
        return;
    }
    try {
        PlayerData data = ReadRecord(path);
        // A record without a first launch time borrows the file's birth time; the value can still
        // be 0 when the file system has none.
        if (data.FirstLaunchTime <= 0)
            data.FirstLaunchTime = FileCreationTime(path);
        // Reached only once the whole file has been decoded, so a failed read never leaves a
        // half-filled record.
        _data = std::move(data);
        _isFirstLaunch = false;
        _firstLaunchLocalTime = LocalDateTime::FromUtc(_data.FirstLaunchTime);
    } catch (const std::exception& error) {
        engine::Log::Warning("PlayerProfile:: Failed to load player data ({}). Using new instance", error.what());
        // The next save writes to this same path, so the unreadable file has to be moved before
        // then.
        SetAsideBrokenFile();
        CreateNewPlayerDataInstance();
    }
}

void PlayerProfile::SetAsideBrokenFile() {
    // The unreadable file may still be worth recovering by hand, so it is kept rather than saved over.
    const std::string& path = FullPath();
    // Takes the first free number: with broken-1 and broken-2 present, the file becomes broken-3.
    for (int number = 1; number <= kMaxSetAsideFiles; ++number) {
        std::string aside = fmt::format("{}.broken-{}", path, number);
        if (engine::files::Exists(aside))
            continue;
        if (engine::files::MoveAside(path, aside)) {
            engine::Log::Info("PlayerProfile:: Kept the unreadable save as {}", aside);
            return;
        }
        // A failed move ends the search; later numbers are not tried.
        break;
    }
    // Reached when the move failed or when all 100 names are taken.
    engine::Log::Warning("PlayerProfile:: Could not keep the unreadable save {}; the next save replaces it", path);
}

void PlayerProfile::CreateNewPlayerDataInstance() {
    _data = PlayerData{};
    _data.FirstLaunchTime = UtcNowSeconds();
    _firstLaunchLocalTime = LocalDateTime::FromUtc(_data.FirstLaunchTime);
    _isFirstLaunch = true;
}

void PlayerProfile::SaveData() {
    if (!_loadedPreviously)
        return;
    // Focus loss and pause can arrive in the same frame, and this makes them share one write. A
    // change made after that write waits for a save in a later frame or for SaveDataNow.
    const std::uint64_t frame = engine::Time::FrameCount();
    if (_savedInFrame == frame)
        return;
    // Marked before writing, so a failed write is not repeated by SaveData within the frame.
    _savedInFrame = frame;
    WriteRecord();
}

bool PlayerProfile::SaveDataNow() {
    if (!_loadedPreviously)
        return false;
    // Marks the frame too, so a SaveData that follows in the same frame is skipped.
    _savedInFrame = engine::Time::FrameCount();
    return WriteRecord();
}

bool PlayerProfile::WriteRecord() {
    try {
        // Encoding finishes before the disk is touched, so an encoding failure leaves the previous
        // save as it was.
        std::vector<std::byte> stream = EncodePlayerData(_data);
        engine::files::CreateFolders(DirPath());
        engine::files::WriteDurably(FullPath(),
                                    std::string_view(reinterpret_cast<const char*>(stream.data()), stream.size()));
        return true;
    } catch (const std::exception& error) {
        engine::Log::Warning("PlayerProfile:: Failed to save player data: {}", error.what());
        return false;
    }
}

void PlayerProfile::OnApplicationFocus(bool focused) {
    if (focused) {
        PlayTimeTracker::ResetSession();
        return;
    }
    // Comes before the save so that whatever it changes in the record is part of this write.
    PlayTimeTracker::SaveTotalPlayTime();
    SaveData();
}

void PlayerProfile::OnApplicationPause(bool paused) {
    // Pausing counts as losing focus and resuming as gaining it, so paused = true arrives as
    // focused = false.
    OnApplicationFocus(!paused);
}

void PlayerProfile::Reset() {
    if (gRelayObject)
        gRelayObject->Destroy();
    gRelayObject = {};
    _data = PlayerData{};
    _dirPath.reset();
    _fullPath.reset();
    _loadedPreviously = false;
    // A frame number left over from the previous game could match one in the next and suppress its
    // save.
    _savedInFrame.reset();
    _isFirstLaunch = false;
    _firstLaunchLocalTime = {};
}

std::int32_t PlayerProfile::GetDaysAfterInstall() {
    // Compares calendar dates, not elapsed hours: a first launch at 23:50 and a check at 00:10 the
    // next day give 1.
    auto days = (LocalDateTime::Now().LocalDate() - _firstLaunchLocalTime.LocalDate()).count();
    return days > 0 ? static_cast<std::int32_t>(days) : 0;
}

void PlayerProfile::SetSoftCurrency(std::int64_t value) {
    if (value < 0)
        value = 0;
    // Published before the store because it needs the old balance; a listener that reads
    // SoftCurrency() here still sees that. With a balance of 50, setting -20 publishes a delta of
    // -50, then a new balance of 0.
    Hub::TrackSoftCurrencyDelta.Publish(value - _data.SoftCurrency);
    _data.SoftCurrency = value;
    Hub::SoftCurrencyChanged.Publish(value);
}

void PlayerProfile::SetZuvadar(std::int64_t value) {
    _data.Zuvadar = value < 0 ? 0 : value;
    Hub::ZuvadarChanged.Publish(_data.Zuvadar);
}

void PlayerProfile::SetKeys(std::int32_t value) {
    _data.Keys = value;
    Hub::KeysChanged.Publish(value);
}

void PlayerProfile::SetVibroDisabled(bool value) {
    _data.VibroDisabled = value;
    // The output is switched before the announcement, so subscribers run with the new setting
    // already in force.
    SettingsOutputs::SetHapticsDisabled(value);
    Hub::VibroDisabled.Publish(value);
}

void PlayerProfile::SetSoundDisabled(bool value) {
    _data.SoundDisabled = value;
    SettingsOutputs::SetListenerVolume(value ? 0.0f : 1.0f);
    Hub::SoundDisabled.Publish(value);
}

void PlayerProfile::SetPetRechargeTutorialPassed(bool /*value*/) {
    _data.PetRechargeTutorialPassed = true;
}

void PlayerProfile::SetFirstLaunchTime(std::int64_t value) {
    _data.FirstLaunchTime = value;
    _firstLaunchLocalTime = LocalDateTime::FromUtc(value);
}

void RegisterPlayerProfileStartupHooks() {
    using engine::Process;
    Process::AddStartupHook(engine::StartupStage::BeforeFirstScene, "PlayerProfile.Init",
                            [] { PlayerProfile::Init(); });
    // One reset clears the static state of all four classes. It also drops the installed sinks, so
    // the audio and haptics modules have to install theirs again.
    Process::AddReset("PlayerProfile", [] {
        PlayerProfile::Reset();
        PlayTimeTracker::Reset();
        DaysChecker::Reset();
        SettingsOutputs::Reset();
    });
}

void RegisterPlayerProfileComponents() {
    engine::Content::RegisterComponent<PlayTimeTracker>("PlayTimeTracker");
    engine::Content::RegisterComponent<DaysChecker>("DaysChecker");
}

}  // namespace foundation

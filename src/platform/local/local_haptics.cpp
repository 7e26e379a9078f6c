/*
 * Turns each vibration request into one journal entry and one debug line, with no device call.
 * Entries are appended in call order and nothing here clears them, so the journal grows until its
 * owner empties it.
 */
#include "platform/local/local_haptics.h"

#include "engine/core/log.h"

namespace platform {

namespace {
const char* KindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return "Selection";
        case HapticKind::Success:
            return "Success";
        case HapticKind::Warning:
            return "Warning";
        case HapticKind::Failure:
            return "Failure";
        case HapticKind::LightImpact:
            return "LightImpact";
        case HapticKind::MediumImpact:
            return "MediumImpact";
        case HapticKind::HeavyImpact:
            return "HeavyImpact";
    }
    // Reached by a value that no case names, such as one cast from an integer; Play then records
    // "haptic Unknown".
    return "Unknown";
}
}  // namespace

void LocalHaptics::Play(HapticKind kind) {
    Journal.push_back(std::string("haptic ") + KindName(kind));
    engine::Log::Debug("LocalHaptics:: {}", Journal.back());
}

void LocalHaptics::Vibrate() {
    Journal.emplace_back("vibrate");
    engine::Log::Debug("LocalHaptics:: vibrate");
}

void LocalHaptics::DefaultVibrate() {
    Journal.emplace_back("default vibrate");
    engine::Log::Debug("LocalHaptics:: default vibrate");
}

}  // namespace platform

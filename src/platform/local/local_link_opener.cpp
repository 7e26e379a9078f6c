/*
 * Checks an address, records it, and then, by the mode given at construction, passes it to the
 * system or only logs it.
 */
#include "platform/local/local_link_opener.h"

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace platform {

bool LocalLinkOpener::Open(std::string_view url) {
    if (!IsWebUrl(url)) {
        engine::Log::Warning("LocalLinkOpener:: refused to open '{}': not a web address", url);
        return false;
    }
    // Recorded before the attempt, so an address that the system then fails to open is listed too.
    Opened.emplace_back(url);
    if (!_windowed) {
        engine::Log::Info("LocalLinkOpener:: would open {}", url);
        return true;
    }
    bool opened = engine::Application::OpenUrl(url);
    if (!opened)
        engine::Log::Warning("LocalLinkOpener:: the system did not open {}", url);
    return opened;
}

}  // namespace platform

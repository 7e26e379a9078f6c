// The link opener of desktop runs: the system browser in a window run, a log line in a headless one.
#pragma once

#include <string>
#include <vector>

#include "platform/link_opener.h"

namespace platform {

/// Opens web addresses with the system browser when `windowed`, else only logs them; refuses anything else.
class LocalLinkOpener final : public LinkOpener {
public:
    explicit LocalLinkOpener(bool windowed) : _windowed(windowed) {}
    bool Open(std::string_view url) override;

    /// Every address accepted, in order.
    std::vector<std::string> Opened;

private:
    bool _windowed;
};

}  // namespace platform

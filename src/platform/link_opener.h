// Opening a web address in the system's browser.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Hands web addresses to the system. Only http and https addresses are opened; nothing goes through a shell.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    /// Opens `url` when it is a web address; false when refused.
    virtual bool Open(std::string_view url) = 0;

    /// Whether `url` is an http or https address without control characters or spaces.
    static bool IsWebUrl(std::string_view url);
};

}  // namespace platform

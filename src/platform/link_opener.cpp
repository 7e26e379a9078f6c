/*
 * Decides whether a text may be opened as a web address, by its scheme, the start of its host and
 * its bytes.
 */
#include "platform/link_opener.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}
}  // namespace

bool LinkOpener::IsWebUrl(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    // An address with nothing between the scheme and the first slash has no host.
    if (rest.empty() || rest.front() == '/')
        return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        // Comparing as unsigned lets bytes from 0x80 up through; as negative chars they would
        // count as control characters.
        return byte <= ' ' || byte == 0x7f;
    });
}

}  // namespace platform

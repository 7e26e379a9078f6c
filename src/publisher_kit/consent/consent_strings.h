// The texts made from the consent record: binary consent strings (one character per id), the additional-consent
// list and the packed consent string, written in URL-safe Base64.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "publisher_kit/consent/tc_data.h"

namespace publisher_kit {

/// One character per id up to the largest: "1" where the consent is given.
struct ConsentStringGenerator {
    static std::string CreateBinaryConsentString(const std::map<int, bool>& consents);
};

/// The additional-consent list: a version, "~", and the accepted ids in ascending order joined by ".".
class ACStringGenerator {
public:
    std::string version = "1";
    std::vector<int> acceptedPurposes;
    std::vector<int> acceptedVendors;

    void AddPurpose(int id);
    void AddVendor(int id);
    std::string GenerateACString() const;
};

/// The packed consent string of a whole record. Its layout is this kit's own; numbers wider than their field are
/// written whole, which moves every later field.
struct TCStringGenerator {
    static std::string GenerateTCString(const TCData* record);
    /// `value` in base 2, padded on the left to `length`; never cut (a negative value gives 32 bits).
    static std::string ConvertToBinary(std::int64_t value, int length);
    static std::string ConvertToTimestamp(const std::optional<std::string>& date);
    static std::string ConvertEventStatusToBinary(const std::optional<std::string>& eventStatus);
    static std::string GenerateACStringBinary(const std::optional<std::string>& acString);
    static std::string BinaryToBase64UrlSafe(std::string_view bits);
};

/// The AC string of a record: every consented purpose and vendor id, once each.
std::string GenerateACString(const TCData& record);

/// The local date and time as the record's dates hold it ("03/02/2026 14:05:09").
std::string FormatLocalDate(double utcSeconds);
/// Whole UTC seconds of such a text, or nothing when it does not parse.
std::optional<std::int64_t> ParseLocalDate(std::string_view text);

}  // namespace publisher_kit

/*
 * Turns a consent record into text and converts the record's dates to and from UTC seconds.
 * GenerateTCString does the packing: it appends the fields as '0' and '1' characters to one long
 * string, then cuts that into bytes and writes them as URL-safe Base64. It reads the
 * additional-consent list stored in the record and does not build it, so a current list has to be
 * stored first. The functions share no state, and the record is only read.
 */
#include "publisher_kit/consent/consent_strings.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace publisher_kit {
namespace {

constexpr const char* kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kTimestampBits = 36;

// The whole text must be one number: "12" gives 12, while "12a", "" and a value beyond 64 bits
// give nothing.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Empty pieces are kept, so "1~" gives "1" and "". The pieces point into `text`, which must
// outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

/// Days from 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // Years are counted from March, which puts the leap day last; January and February therefore
    // belong to the year before. 1970-01-01 becomes year 1969, day 306 of it, and the result is 0.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(year - era * 400);
    // March becomes month 0, and (153 * m + 2) / 5 is the number of days before month m: 31 for
    // April, 61 for May.
    const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

// Refused ids count towards the length too: {1: yes, 3: no} gives "100". An id missing from the
// map reads as '0', and an empty map gives "".
std::string ConsentStringGenerator::CreateBinaryConsentString(const std::map<int, bool>& consents) {
    int length = 0;
    for (const auto& [id, consent] : consents)
        length = std::max(length, id);
    std::string bits(static_cast<size_t>(length), '0');
    for (const auto& [id, consent] : consents) {
        if (consent && id >= 1)
            bits[static_cast<size_t>(id - 1)] = '1';
    }
    return bits;
}

void ACStringGenerator::AddPurpose(int id) {
    if (std::find(acceptedPurposes.begin(), acceptedPurposes.end(), id) == acceptedPurposes.end())
        acceptedPurposes.push_back(id);
}

void ACStringGenerator::AddVendor(int id) {
    if (std::find(acceptedVendors.begin(), acceptedVendors.end(), id) == acceptedVendors.end())
        acceptedVendors.push_back(id);
}

std::string ACStringGenerator::GenerateACString() const {
    auto join = [](std::vector<int> ids) {
        std::sort(ids.begin(), ids.end());
        std::string text;
        for (size_t i = 0; i < ids.size(); ++i)
            text += (i ? "." : "") + std::to_string(ids[i]);
        return text;
    };
    std::string text = version + "~" + join(acceptedPurposes) + "." + join(acceptedVendors);
    // With no vendors the joining dot is left at the end: "1~1.3." becomes "1~1.3", and with no
    // ids at all "1~." becomes "1~".
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

std::string GenerateACString(const TCData& record) {
    ACStringGenerator generator;
    for (const auto& [id, consent] : record.purposes) {
        if (consent)
            generator.AddPurpose(id);
    }
    // Vendors share the purposes' list, so an id consented in both is listed once.
    for (const auto& [id, consent] : record.vendors) {
        if (consent)
            generator.AddPurpose(id);
    }
    return generator.GenerateACString();
}

// 5 in 8 places gives "00000101", but 755 in 8 places gives the ten digits "1011110011". The loop
// runs at least once, so 0 still yields a digit.
std::string TCStringGenerator::ConvertToBinary(std::int64_t value, int length) {
    std::uint64_t bits =
        value < 0 ? static_cast<std::uint32_t>(static_cast<std::int32_t>(value)) : static_cast<std::uint64_t>(value);
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('0' + (bits & 1)));
        bits >>= 1;
    } while (bits != 0);
    if (static_cast<int>(text.size()) < length)
        text.insert(0, static_cast<size_t>(length) - text.size(), '0');
    return text;
}

// A missing or unreadable date is logged and written as zeros of the full width, so the fields
// after it keep their places.
std::string TCStringGenerator::ConvertToTimestamp(const std::optional<std::string>& date) {
    std::optional<std::int64_t> seconds = date ? ParseLocalDate(*date) : std::nullopt;
    if (!seconds) {
        engine::Log::Warning("Invalid date format: {}", date.value_or(""));
        return std::string(kTimestampBits, '0');
    }
    return ConvertToBinary(*seconds, kTimestampBits);
}

std::string TCStringGenerator::ConvertEventStatusToBinary(const std::optional<std::string>& eventStatus) {
    std::optional<std::int64_t> number = eventStatus ? ParseInteger(*eventStatus) : std::nullopt;
    return ConvertToBinary(number.value_or(0), 8);
}

// Every number between the separators is written, the version included: "1~7.89" gives 00000001,
// 00000111 and 01011001. A piece that is not a number is logged and adds no bits.
std::string TCStringGenerator::GenerateACStringBinary(const std::optional<std::string>& acString) {
    if (!acString || acString->empty())
        return std::string(8, '0');
    std::string bits;
    for (std::string_view part : Split(*acString, '~')) {
        for (std::string_view piece : Split(part, '.')) {
            if (std::optional<std::int64_t> number = ParseInteger(piece))
                bits += ConvertToBinary(*number, 8);
            else
                engine::Log::Warning("Invalid AC String number: {}", piece);
        }
    }
    return bits;
}

// Works without '=' padding: the bits "01" are filled up on the right to 01000000 and come out as
// "QA".
std::string TCStringGenerator::BinaryToBase64UrlSafe(std::string_view bits) {
    if (bits.empty()) {
        engine::Log::Error("Binary string is null or empty.");
        return "";
    }
    std::vector<unsigned char> bytes;
    for (size_t start = 0; start < bits.size(); start += 8) {
        std::string group(bits.substr(start, 8));
        group.resize(8, '0');
        unsigned value = 0;
        for (char bit : group) {
            // The record's cmpStatus joins the bits as plain text, so another character can get
            // this far; the whole result is then "".
            if (bit != '0' && bit != '1') {
                engine::Log::Error("Error converting binary string to bytes: '{}' is not a base-2 number", group);
                return "";
            }
            value = value * 2 + static_cast<unsigned>(bit - '0');
        }
        bytes.push_back(static_cast<unsigned char>(value));
    }
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned chunk = (bytes[i] << 16) | ((i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8) |
                               (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        // One byte left over gives two characters, two give three, and a full group of three gives
        // four.
        const size_t present = std::min<size_t>(3, bytes.size() - i);
        for (size_t c = 0; c <= present; ++c)
            text += kBase64[(chunk >> (18 - 6 * c)) & 0x3f];
    }
    for (char& c : text) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    return text;
}

std::string TCStringGenerator::GenerateTCString(const TCData* record) {
    if (!record) {
        engine::Log::Error("TCData is null. Cannot generate TC String.");
        return "";
    }
    try {
        const TCData& data = *record;
        std::string bits;
        bits += ConvertToBinary(data.tcfPolicyVersion, 6);
        bits += ConvertToBinary(data.cmpId, 12);
        bits += ConvertToBinary(data.cmpVersion, 6);
        bits += ConvertToBinary(data.gdprApplies, 1);
        bits += ConvertToTimestamp(data.CreatedDate);
        bits += ConvertToTimestamp(data.LastUpdatedDate);
        bits += ConsentStringGenerator::CreateBinaryConsentString(data.purposes);
        bits += ConsentStringGenerator::CreateBinaryConsentString(data.specialPurposes);
        bits += ConsentStringGenerator::CreateBinaryConsentString(data.vendors);
        bits += ConsentStringGenerator::CreateBinaryConsentString(data.specialFeatures);
        bits += ConsentStringGenerator::CreateBinaryConsentString(data.features);
        bits += ConvertEventStatusToBinary(data.eventStatus);
        bits += data.cmpStatus.value_or("00");
        bits += ConvertToBinary(data.listenerId, 16);
        bits += ConvertToBinary(data.isServiceSpecific, 1);
        bits += ConvertToBinary(data.useNonStandardTexts, 1);
        bits += ConvertToBinary(data.purposeOneTreatment, 1);
        bits += ConvertToBinary(data.consentAll, 1);
        bits += GenerateACStringBinary(data.acString);
        return BinaryToBase64UrlSafe(bits);
    } catch (const std::exception& error) {
        engine::Log::Error("Error generating TC String: {}", error.what());
        return "";
    }
}

std::string FormatLocalDate(double utcSeconds) {
    // The zone's offset is added first and the sum is then split as if it were UTC, so the zone is
    // applied just once.
    const auto local = static_cast<std::time_t>(utcSeconds) + engine::Time::LocalOffsetSeconds(utcSeconds);
    std::tm parts = fmt::gmtime(local);
    return fmt::format("{:%m/%d/%Y %H:%M:%S}", parts);
}

std::optional<std::int64_t> ParseLocalDate(std::string_view text) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    const std::string copy(text);
    // The final %c catches anything after the seconds and makes the count 7, so only a text that
    // ends there passes.
    if (std::sscanf(copy.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute, &second, &tail) !=
        6)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 || year < 1970)
        return std::nullopt;
    const std::int64_t local = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
                               hour * 3600 + minute * 60 + second;
    // The zone's offset at about that moment turns the local time back into UTC.
    const int offset = engine::Time::LocalOffsetSeconds(static_cast<double>(local));
    // The offset is looked up again at the corrected moment, which matters near a clock change. If
    // the zone goes from +1 to +2 hours at 01:00 UTC, local 01:30 first finds +2; the second look,
    // at 23:30 UTC, finds +1 and gives 00:30 UTC.
    return local - engine::Time::LocalOffsetSeconds(static_cast<double>(local - offset));
}

}  // namespace publisher_kit

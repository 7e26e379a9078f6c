// The consent texts: one character per id, the additional-consent list, and the packed string with its own layout,
// uncut numbers and URL-safe Base64.
#include <gtest/gtest.h>

#include <string>

#include "foundation/log_capture.h"
#include "publisher_kit/consent/consent_strings.h"

namespace publisher_kit {
namespace {

using foundation::testing::LogCapture;

// Checks the steps that turn a consent record into text against values worked out by hand: ids to
// lists, numbers to bits, and bits to Base64. The steps meet in GenerateTCString, which packs the
// fields one after another, so a field of the wrong width would shift what follows it. Input that
// cannot be read gives zeros or an empty string, in several cases with a log line that the tests
// count.
TEST(ConsentStrings, BinaryStringsHaveOneCharacterPerIdUpToTheLargest) {
    struct Case {
        std::map<int, bool> consents;
        std::string bits;
    } cases[] = {
        {{}, ""},
        {{{1, true}, {3, true}, {11, false}}, "10100000000"},
        {{{5, false}}, "00000"},
        {{{2, true}, {0, true}, {-4, true}}, "01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConsentStringGenerator::CreateBinaryConsentString(c.consents), c.bits);
    EXPECT_EQ(ConsentStringGenerator::CreateBinaryConsentString(TCData{}.vendors), std::string(16831, '0'));
}

// The length is a least width: 755 needs ten bits and keeps them all though eight are asked for.
// -1 comes out as 32 ones, its form as a 32-bit number.
TEST(ConsentStrings, NumbersArePaddedButNeverCut) {
    struct Case {
        std::int64_t value;
        int length;
        std::string bits;
    } cases[] = {
        {4, 6, "000100"}, {421, 12, "000110100101"}, {755, 8, "1011110011"}, {0, 1, "0"}, {-1, 8, std::string(32, '1')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCStringGenerator::ConvertToBinary(c.value, c.length), c.bits) << c.value;
}

TEST(ConsentStrings, TheAdditionalConsentListsEachConsentedPurposeAndVendorOnceInOrder) {
    TCData record;
    EXPECT_EQ(GenerateACString(record), "1~");
    record.purposes[3] = true;
    record.purposes[1] = true;
    record.vendors[755] = true;
    record.vendors[89] = true;
    EXPECT_EQ(GenerateACString(record), "1~1.3.89.755");

    // A repeated id is listed once, and purposes stand before vendors, so 7 comes before 2.
    ACStringGenerator generator;
    generator.AddPurpose(7);
    generator.AddPurpose(7);
    generator.AddVendor(2);
    EXPECT_EQ(generator.GenerateACString(), "1~7.2");

    // The 1 before the ~ is packed as a number too, so four ids give five groups.
    EXPECT_EQ(TCStringGenerator::GenerateACStringBinary("1~1.2.3.755"),
              "00000001"
              "00000001"
              "00000010"
              "00000011"
              "1011110011");
    EXPECT_EQ(TCStringGenerator::GenerateACStringBinary(std::nullopt), "00000000");
    LogCapture log;
    EXPECT_EQ(TCStringGenerator::GenerateACStringBinary("1~x.2"),
              "00000001"
              "00000010");
    EXPECT_EQ(log.Count("Invalid AC String number: x"), 1);
}

// 111110111111 is filled with four zeros to two bytes and read six bits at a time: 62 is -, 63 is
// _, and the remaining zeros give A. No = is added at the end.
TEST(ConsentStrings, BitsBecomeUrlSafeBase64WithTheLastBytePaddedOnTheRight) {
    EXPECT_EQ(TCStringGenerator::BinaryToBase64UrlSafe("0"), "AA");
    EXPECT_EQ(TCStringGenerator::BinaryToBase64UrlSafe("11111111"), "_w");
    EXPECT_EQ(TCStringGenerator::BinaryToBase64UrlSafe("111110111111"), "-_A");
    EXPECT_EQ(TCStringGenerator::BinaryToBase64UrlSafe("010011010110000101101110"), "TWFu");
    LogCapture log;
    EXPECT_EQ(TCStringGenerator::BinaryToBase64UrlSafe(""), "");
    EXPECT_EQ(TCStringGenerator::BinaryToBase64UrlSafe("10x"), "");
    EXPECT_EQ(log.Count("Binary string is null or empty."), 1);
    EXPECT_EQ(log.Count("Error converting binary string to bytes: "), 1);
}

TEST(ConsentStrings, ThePackedStringOfANewRecordHasItsOwnLayout) {
    TCData record;
    record.acString = "1~";
    LogCapture log;
    const std::string text = TCStringGenerator::GenerateTCString(&record);
    EXPECT_EQ(log.Count("Invalid date format: "), 2) << "both dates are unset";
    // Each character holds six bits: 4 gives E, 421 in twelve bits splits into 6 and 37, which are
    // G and l, and 1 gives B.
    EXPECT_EQ(text.substr(0, 4), "EGlB") << "policy 4, platform 421 and version 1 lead";
    // 16977 bits of the record and 8 for the one number of "1~" make 2124 bytes.
    EXPECT_EQ(text.size(), (2124 * 4 + 2) / 3);
    EXPECT_EQ(text.find_first_of("+/="), std::string::npos);
    EXPECT_EQ(TCStringGenerator::GenerateTCString(nullptr), "");
}

// The fraction .75 is dropped. A text that cannot be read, such as one with month 13 or with a
// word after the time, still gives 36 zeros, so the field keeps its width.
TEST(ConsentStrings, DatesReadBackToTheSecondAndAnythingElseIsZero) {
    const double when = 1772452800.75;  // 2026-03-02 12:00:00.75 UTC
    const std::string text = FormatLocalDate(when);
    ASSERT_EQ(ParseLocalDate(text), std::optional<std::int64_t>(1772452800)) << text;
    EXPECT_EQ(TCStringGenerator::ConvertToTimestamp(text), TCStringGenerator::ConvertToBinary(1772452800, 36));
    LogCapture log;
    for (const char* bad : {"", "yesterday", "13/40/2026 10:00:00", "03/02/2026 12:00:00 extra"})
        EXPECT_EQ(TCStringGenerator::ConvertToTimestamp(std::string(bad)), std::string(36, '0')) << bad;
    EXPECT_EQ(TCStringGenerator::ConvertEventStatusToBinary("useractioncomplete"), "00000000");
    EXPECT_EQ(TCStringGenerator::ConvertEventStatusToBinary("5"), "00000101");
}

}  // namespace
}  // namespace publisher_kit

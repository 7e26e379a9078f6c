// Prices as exact decimals: read from content text, multiplied and shown without drift.
#include "platform/decimal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace platform {
namespace {

TEST(DecimalTest, ReadsAndShowsPricesExactly) {
    struct Case {
        const char* text;
        int places;
        const char* shown;
    };
    // Ties go to the even neighbour: 2.345 lies between 2.34 and 2.35 and becomes 2.34, 2.355
    // becomes 2.36, and 7.5 becomes 8. A negative value that rounds to zero loses its sign, so
    // -0.001 shows as 0.00.
    const Case cases[] = {
        {"4.99", 2, "4.99"},  {"0.99", 2, "0.99"},     {"10", 2, "10.00"}, {"-1.5", 2, "-1.50"},
        {"2.345", 2, "2.34"},  // half to even
        {"2.355", 2, "2.36"}, {"0.0001", 4, "0.0001"}, {"7.5", 0, "8"},    {"-0.001", 2, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Decimal> value = Decimal::Parse(c.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->ToString(c.places), c.shown);
    }
}

TEST(DecimalTest, TenTimesAPriceIsExact) {
    const Decimal price = *Decimal::Parse("4.99");
    EXPECT_EQ((price * 10).ToString(), "49.90");
    // Starts from a default Decimal, which must therefore be zero. Adding 0.1 ten times in binary
    // doubles gives 0.9999999999999999; here the sum has to equal 1 exactly.
    Decimal sum;
    for (int i = 0; i < 10; ++i)
        sum = sum + *Decimal::Parse("0.1");
    EXPECT_EQ(sum, Decimal::FromUnits(1));
    EXPECT_LT(*Decimal::Parse("0.99"), *Decimal::Parse("1"));
}

TEST(DecimalTest, RefusesWhatIsNotPlainDecimalText) {
    // Digits are needed on both sides of a point, and at most four may follow it: "0.0001" is read
    // above, "4.12345" is refused instead of rounded. Surrounding spaces, signs of currency and
    // exponents are not skipped.
    for (const char* text : {"", "-", "4.", ".5", "4.99.1", "4,99", "1e3", "4.12345", "$4.99", " 4.99"})
        EXPECT_FALSE(Decimal::Parse(text).has_value()) << text;
}

}  // namespace
}  // namespace platform

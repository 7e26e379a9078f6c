/*
 * Parses and prints decimal amounts with integer arithmetic alone, so no amount passes through a
 * float. Parse turns text into a count of ten-thousandths, and ToString cuts that count down to
 * the places asked for and rounds it. Both work on the magnitude and deal with the sign
 * separately.
 */
#include "platform/decimal.h"

#include <cstdlib>

namespace platform {

// Parse yields nothing for malformed text instead of a partial value: "", "-", ".5", "5." and "+5"
// are all refused.
std::optional<Decimal> Decimal::Parse(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // Fourteen whole digits are the limit because the largest result, 999,999,999,999,999,999
    // ten-thousandths, still fits in int64_t, so the sums below need no overflow check.
    if (whole.empty() || whole.size() > 14 || fraction.size() > kPlaces)
        return std::nullopt;
    if (point != std::string_view::npos && fraction.empty())
        return std::nullopt;
    int64_t scaled = 0;
    for (char c : whole) {
        if (c < '0' || c > '9')
            return std::nullopt;
        scaled = scaled * 10 + (c - '0');
    }
    int64_t fractionScaled = 0;
    // The unit shrinks tenfold before each digit is added, so short fractions need no padding:
    // "4.99" adds 9 × 1000 and 9 × 100, and 4 × 10000 + 9900 gives 49900.
    int64_t unit = kScale;
    for (char c : fraction) {
        if (c < '0' || c > '9')
            return std::nullopt;
        unit /= 10;
        fractionScaled += (c - '0') * unit;
    }
    scaled = scaled * kScale + fractionScaled;
    return Decimal(negative ? -scaled : scaled);
}

std::string Decimal::ToString(int places) const {
    if (places < 0)
        places = 0;
    if (places > kPlaces)
        places = kPlaces;
    // The step is how many ten-thousandths one last shown digit is worth: 100 for two places, 1
    // for four, where nothing is left to round.
    int64_t step = 1;
    for (int i = places; i < kPlaces; ++i)
        step *= 10;
    const bool negative = _scaled < 0;
    const int64_t magnitude = negative ? -_scaled : _scaled;
    int64_t rounded = magnitude / step;
    const int64_t rest = magnitude % step;
    // Half to even, as every rounding in the game.
    if (rest * 2 > step || (rest * 2 == step && rounded % 2 == 1))
        ++rounded;
    int64_t divisor = 1;
    for (int i = 0; i < places; ++i)
        divisor *= 10;
    std::string text = std::to_string(rounded / divisor);
    if (places > 0) {
        // The remainder loses its leading zeros as a number, so they are put back: 5.05 leaves 5,
        // which must print as "05".
        std::string digits = std::to_string(rounded % divisor);
        text += '.' + std::string(static_cast<size_t>(places) - digits.size(), '0') + digits;
    }
    // A negative value that rounds to nothing prints without its minus: -0.004 at two places is
    // "0.00".
    return negative && rounded != 0 ? "-" + text : text;
}

}  // namespace platform

// Money as an exact decimal: prices are written and shown in cents, and a float would drift (4.99 × 10 must be 49.90).
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A signed decimal with four places after the point, exact under addition and multiplication by whole numbers.
class Decimal {
public:
    static constexpr int kPlaces = 4;
    static constexpr int64_t kScale = 10'000;

    constexpr Decimal() = default;
    /// A whole number of units.
    static constexpr Decimal FromUnits(int64_t units) { return Decimal(units * kScale); }
    /// Plain decimal text: an optional minus, digits, and at most four digits after a point ("4.99", "-0.5", "10").
    static std::optional<Decimal> Parse(std::string_view text);

    /// The value rounded half to even to `places` digits after the point (0 to 4), as plain text: "49.90".
    std::string ToString(int places = 2) const;
    /// The nearest double, for services that take one.
    double ToDouble() const { return static_cast<double>(_scaled) / kScale; }
    int64_t Scaled() const { return _scaled; }

    Decimal operator+(Decimal other) const { return Decimal(_scaled + other._scaled); }
    Decimal operator-(Decimal other) const { return Decimal(_scaled - other._scaled); }
    Decimal operator*(int64_t factor) const { return Decimal(_scaled * factor); }
    auto operator<=>(const Decimal&) const = default;

private:
    constexpr explicit Decimal(int64_t scaled) : _scaled(scaled) {}
    int64_t _scaled = 0;
};

}  // namespace platform

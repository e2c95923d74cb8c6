// A running sum of doubles held as whole units, which gives the sums of many additions of one step at once, each
// exactly what adding them one by one gives.
//
// The doubles in [2^e, 2^(e+1)) are the whole numbers of units of 2^(e-52) there. While one addition of a step after
// another keeps the sum in there, each rounds the step to the same whole number of units, so the sum after k additions
// lies k such moves on. Its entries then follow from integers without waiting for the additions before them, where
// adding in doubles waits for each addition in turn.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

/// A sum of at least 1 and below 2^53, in its units, and the whole numbers, truncated, that it passes through.
class eUnitSum {
public:
    /// Most additions at once: their moves add up to less than 2^63 units.
    static constexpr int kMostAtOnce = 2048;

    /// Nothing below 1 or from 2^53, where an entry is no shift of the units, and nothing for what is no number.
    [[nodiscard]] static std::optional<eUnitSum> of(double sum)
    {
        const double size = std::abs(sum);
        if (!(size >= 1 && size < 0x1p53))
            return std::nullopt;
        const auto bits = std::bit_cast<std::uint64_t>(size);
        const auto shift = static_cast<int>(kExponentBias + kFractionBits - (bits >> kFractionBits));  // 0 to 52
        const double unitsPerOne = std::bit_cast<double>((kExponentBias + shift) << kFractionBits);
        return eUnitSum(static_cast<std::int64_t>((bits & (kLeadingOne - 1)) | kLeadingOne), shift,
                        sum < 0 ? -unitsPerOne : unitsPerOne);
    }

    /// The units that each addition of `step` adds to the sum's size. There is none for a step halfway between two
    /// whole numbers of units, whose rounding depends on the sum, nor for one as long as the sum.
    [[nodiscard]] std::optional<std::int64_t> moveOf(double step) const
    {
        const double move = step * m_unitsPerOne;  // exact: a power of two
        if (!(std::abs(move) < 0x1p52))
            return std::nullopt;
        const auto whole = static_cast<std::int64_t>(move);
        const double rest = move - static_cast<double>(whole);  // exact
        if (std::abs(rest) == 0.5)
            return std::nullopt;
        return whole + static_cast<std::int64_t>(rest > 0.5) - static_cast<std::int64_t>(rest < -0.5);
    }

    /// How many of `count` additions of `move`, at most `kMostAtOnce`, keep the sum within its power of two: their
    /// sums stay a unit from its ends at least, so that each exact sum, within half a unit of its rounding, lies
    /// inside too.
    [[nodiscard]] int reach(int count, std::int64_t move) const
    {
        constexpr std::int64_t kLeast = kLeadingOne + 1;
        constexpr std::int64_t kMost = 2 * kLeadingOne - 1;
        const std::int64_t room = move > 0 ? kMost - m_units : m_units - kLeast;
        if (room < 0)
            return 0;
        const std::int64_t size = std::abs(move);
        return size * count <= room ? count : static_cast<int>(room / size);
    }

    /// Writes the entry before each of that many additions of `move`, truncated towards 0, and makes them. The
    /// additions are to be within `reach`.
    void write(std::span<std::int64_t> entries, std::int64_t move)
    {
        const std::uint64_t sign = m_unitsPerOne < 0 ? ~std::uint64_t{0} : 0;
        auto units = static_cast<std::uint64_t>(m_units);
        for (std::int64_t& entry : entries) {
            entry = static_cast<std::int64_t>(((units >> m_shift) ^ sign) - sign);
            units += static_cast<std::uint64_t>(move);
        }
        m_units = static_cast<std::int64_t>(units);
    }

    [[nodiscard]] double value() const { return static_cast<double>(m_units) / m_unitsPerOne; }

private:
    static constexpr int kFractionBits = 52;
    static constexpr std::uint64_t kExponentBias = 1023;
    static constexpr std::int64_t kLeadingOne = std::int64_t{1} << kFractionBits;

    eUnitSum(std::int64_t units, int shift, double unitsPerOne)
        : m_units(units), m_shift(shift), m_unitsPerOne(unitsPerOne)
    {
    }

    std::int64_t m_units;  ///< of the sum's size, from 2^52 to 2^53 - 1
    int m_shift;           ///< from units to whole ones
    double m_unitsPerOne;  ///< negative for a negative sum
};

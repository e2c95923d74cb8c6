// One axis of the table builder: a channel and the equally spaced breakpoints along it.
#pragma once

#include "Engine/Store/ChannelRef.h"

#include <array>
#include <vector>

inline constexpr int kMinTablePoints = 2;
inline constexpr int kMaxTablePoints = 32;
inline constexpr double kMinTableStep = 0.00001F;

/// The values are stored in layouts.
enum class eAxisCreation {
    Step = 0,                ///< the points follow from the step
    LinearInterpolation = 1  ///< the step follows from the points
};

/// Limits and step are physical values.
struct eTableAxis {
    eChannelRef channel;
    double min = 0;
    double max = 1;
    double step = 1;
    int points = kMinTablePoints;
    eAxisCreation creation = eAxisCreation::Step;

    /// Makes the one of step and points follow from the other, unless the other gives nothing to divide by.
    void deriveStepOrPoints();

    /// For numbers from a file: gives an axis of at most `kMaxTablePoints` over the same range.
    void makeUsable();

    /// Why the user cannot have this axis; empty when nothing is wrong.
    [[nodiscard]] wxString problem() const;

    /// None for a step axis whose maximum lies below its minimum.
    [[nodiscard]] std::vector<double> computeBreakpoints() const;

    /// Where a value lies between the first breakpoint, 0, and the last, 1.
    [[nodiscard]] double fractionOf(double value) const;

    bool operator==(const eTableAxis&) const = default;
};

/// X, which gives the columns, and Y.
using eTableAxes = std::array<eTableAxis, 2>;

inline constexpr std::array<const char*, 2> kTableAxisLetters{"X", "Y"};

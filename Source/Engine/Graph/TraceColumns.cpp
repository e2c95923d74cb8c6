#include "Engine/Graph/TraceColumns.h"

#include "Engine/Base/Saturate.h"

namespace {

/// Keeps the arithmetic on a sample far outside the plot within an int.
constexpr double kFarthestColumn = 1e8;

/// Like `firstFailing`, and quick when the answer lies at or soon after `guess`.
template <typename Predicate>
int firstFailingNear(int first, int end, int guess, Predicate holds)
{
    if (guess > first && guess <= end && holds(guess - 1))
        first = guess;
    for (int step = 1; step <= end - first; first += step, step *= 2) {
        if (!holds(first + step - 1))
            return firstFailing(first, first + step - 1, holds);
    }
    return firstFailing(first, end, holds);
}

}  // namespace

std::vector<eColumn> visibleColumns(const eLogBuffer& buffer, const eLapPass& pass, int plotWidth, int firstIndex)
{
    if (buffer.count() < 2 || buffer.startTick() >= pass.endTick() || buffer.endTick() <= pass.startTick())
        return {};
    const auto xOf = [&](int index) {
        return std::clamp(pass.xOf(buffer.tickOf(index)), -kFarthestColumn, kFarthestColumn);
    };

    const int passFirst = std::max(buffer.indexAt(pass.startTick()), firstIndex);
    const int passEnd = buffer.indexAt(pass.endTick() - 1) + 1;
    const int inside = firstFailing(passFirst, passEnd, [&](int index) { return xOf(index) < -kColumnMargin; });
    const int beyond = firstFailing(inside, passEnd, [&](int index) { return xOf(index) < plotWidth + kColumnMargin; });
    if (inside >= passEnd || beyond == passFirst)
        return {};

    std::vector<eColumn> columns;
    const int end = std::min(beyond + 1, passEnd);
    for (int first = std::max(inside - 1, passFirst), count = 0; first < end; first += count) {
        // Neighbouring columns hold nearly the same number of samples.
        const int x = floorToInt(xOf(first));
        const auto isInColumn = [&](int index) {
            const double place = xOf(index);
            return place >= x && place < x + 1;
        };
        count = firstFailingNear(first + 1, end, first + count - 1, isInColumn) - first;
        columns.push_back({x, first, first + count});
    }
    return columns;
}

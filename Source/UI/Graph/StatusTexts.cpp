#include "UI/Graph/StatusTexts.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Base/Trace.h"
#include "Engine/Channels/Ticks.h"
#include "Engine/Graph/AxisText.h"
#include "UI/Graph/Paint/GraphView.h"

namespace {

constexpr double kWholePercentAbove = 12.5;
constexpr double kTwoDecimalsBelow = 0.1;

std::int64_t axisValue(double units, bool byDistance)
{
    return truncateToInt<std::int64_t>(units * (byDistance ? kMillimetresPerAxisUnit : kMillisecondsPerTick));
}

wxString axisText(std::int64_t value, bool byDistance)
{
    return byDistance ? formatDistanceMm(value, true) + "m" : formatTimeMs(value, true) + "s";
}

}  // namespace

eStatusValues statusValues(const eGraphView& view)
{
    const bool byDistance = view.comparison.byDistance;
    if (!view.selection)
        return {.byDistance = byDistance, .position = axisValue(view.cursor, byDistance)};
    const auto [start, end] = *view.selection;
    return {.byDistance = byDistance,
            .selection = true,
            .position = axisValue(std::min(start, end), byDistance),
            .length = axisValue(std::abs(end - start), byDistance)};
}

eStatusTexts statusTexts(const eStatusValues& values)
{
    if (!values.selection)
        return {"C: " + axisText(values.position, values.byDistance), {}};
    return {"S: " + axisText(values.position, values.byDistance), "L: " + axisText(values.length, values.byDistance)};
}

wxString zoomText(double zoom)
{
    const double percent = zoom * 100;
    if (percent > kWholePercentAbove || percent == std::trunc(percent))
        return formatText("zoom: %.0f%%", percent);
    return formatText(percent >= kTwoDecimalsBelow ? "zoom: %.1f%%" : "zoom: %.2f%%", percent);
}

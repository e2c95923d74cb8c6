#include "UI/Graph/StatusTexts.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Base/Trace.h"
#include "Engine/Channels/Ticks.h"
#include "Engine/Graph/AxisText.h"
#include "UI/Graph/Paint/GraphView.h"

namespace {

constexpr double kWholePercentAbove = 12.5;
constexpr double kTwoDecimalsBelow = 0.1;

wxString axisText(double units, bool byDistance)
{
    if (byDistance)
        return formatDistanceMm(truncateToInt<std::int64_t>(units * kMillimetresPerAxisUnit), true) + "m";
    return formatTimeMs(truncateToInt<std::int64_t>(units * kMillisecondsPerTick), true) + "s";
}

}  // namespace

eStatusTexts statusTexts(const eGraphView& view)
{
    const bool byDistance = view.comparison.byDistance;
    if (!view.selection)
        return {"C: " + axisText(view.cursor, byDistance), {}};
    const auto [start, end] = *view.selection;
    return {"S: " + axisText(std::min(start, end), byDistance), "L: " + axisText(std::abs(end - start), byDistance)};
}

wxString zoomText(double zoom)
{
    const double percent = zoom * 100;
    if (percent > kWholePercentAbove || percent == std::trunc(percent))
        return formatText("zoom: %.0f%%", percent);
    return formatText(percent >= kTwoDecimalsBelow ? "zoom: %.1f%%" : "zoom: %.2f%%", percent);
}

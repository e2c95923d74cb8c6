#include "Engine/Analysis/OverlaySummaries.h"

#include "Engine/Analysis/ChannelValueText.h"
#include "Engine/Analysis/ColourScales.h"
#include "Engine/Analysis/OverlayColours.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Graph/NiceStep.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/ChannelReader.h"

namespace {

/// Differences that lie closer together count as the same.
constexpr double kLeastDifferenceSpan = 0.00001;

/// The extremes of some values, of which any may be missing.
class eSpread {
public:
    void add(std::optional<double> value)
    {
        if (value) {
            m_lowest = std::min(m_lowest.value_or(*value), *value);
            m_highest = std::max(m_highest.value_or(*value), *value);
        }
    }

    [[nodiscard]] double span() const { return m_highest.value_or(0) - m_lowest.value_or(0); }
    [[nodiscard]] double reach() const { return std::max(m_highest.value_or(0), -m_lowest.value_or(0)); }

    [[nodiscard]] wxString textOf(std::optional<double> value) const
    {
        return value ? formatSpanValue(*value, span()) : wxString(kNoValueText);
    }

private:
    std::optional<double> m_lowest;
    std::optional<double> m_highest;
};

/// Where the turns, or the straights, get their values.
struct eSource {
    eChannelReader reader;
    eSummaryParameter parameter;
    eSpread spread;
};

std::vector<eOverlaySegmentSummary> namedSegments()
{
    std::vector<eOverlaySegmentSummary> summaries;
    int straights = 0;
    int turns = 0;
    for (const eTrackSegment& segment : theReferenceTrack.segments()) {
        const bool isStraight = segment.type == eSegmentType::Straight;
        const wxString name = isStraight ? "S" + intToString(++straights) : "T" + intToString(++turns);
        summaries.push_back({.name = name, .isStraight = isStraight});
    }
    return summaries;
}

/// No difference lies in the middle of the scale, and the largest at one end.
eRgb summaryDifferenceColour(double difference, const eSpread& differences, eColourBehaviour behaviour)
{
    const double offCentre = differences.reach() > 0 ? difference / (2 * differences.reach()) : 0;
    return behaviourColour(0.5 + offCentre, behaviour, kNoValueColour);
}

}  // namespace

eOverlaySummaries computeLabelValues(const eOverlayChannelSettings& settings, const eOverlayLaps& laps)
{
    eSource turns{eChannelReader(settings.turnChannel.id), settings.turnParameter, {}};
    eSource ownStraights{eChannelReader(settings.straightChannel.id), settings.straightParameter, {}};
    eSource& straights = settings.turnStraightEqual ? turns : ownStraights;
    eOverlaySummaries summaries{namedSegments(), turns.reader.hasData() && straights.reader.hasData()};
    if (!summaries.hasValues)
        return summaries;

    eSpread differences;
    for (int index = 0; index < theReferenceTrack.segmentCount(); ++index) {
        eOverlaySegmentSummary& segment = summaries.segments[index];
        eSource& source = segment.isStraight ? straights : turns;
        segment.baseValue = segmentChannelSummary(index, laps.base, source.parameter, source.reader);
        if (laps.compared)
            segment.compareValue = segmentChannelSummary(index, *laps.compared, source.parameter, source.reader);
        source.spread.add(segment.baseValue);
        source.spread.add(segment.compareValue);
        differences.add(segment.difference());
    }

    for (eOverlaySegmentSummary& segment : summaries.segments) {
        const eSource& source = segment.isStraight ? straights : turns;
        const std::optional<double> difference = segment.difference();
        segment.baseText = source.spread.textOf(segment.baseValue);
        segment.compareText = source.spread.textOf(segment.compareValue);
        if (!difference || differences.span() > kLeastDifferenceSpan)
            segment.differenceText = differences.textOf(difference);
        segment.differenceColour =
            summaryDifferenceColour(difference.value_or(0), differences, source.reader.channel().colourBehaviour);
    }
    return summaries;
}

wxString formatStepValue(double value, double step)
{
    // Rounded as a reader rounds its digits, never cut towards zero: a summary of 71.96 is 72, not 71. A difference
    // too small for the decimals shown is no difference, whatever its sign.
    const int exponent = niceStep(std::abs(step), true).exponent;
    return formatRounded(value, exponent >= 0 ? 0 : -exponent);
}

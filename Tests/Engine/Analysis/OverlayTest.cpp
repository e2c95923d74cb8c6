#include "Engine/Analysis/ColourScales.h"
#include "Engine/Analysis/OverlayData.h"
#include "Engine/Analysis/OverlayView.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Store/ChannelReader.h"
#include "Support/Engine/Printers.h"
#include "Support/TestOverlay.h"

#include <cmath>
#include <random>

#include <gmock/gmock.h>

using testing::Each;
using testing::ElementsAre;
using testing::Field;

namespace {

eRgb heatBand(int band)
{
    return heatColour((band + 0.5) / kColourBandCount);
}

std::vector<wxString> textsOf(const eOverlayData& data, wxString eOverlaySegmentSummary::*text)
{
    std::vector<wxString> texts;
    for (const eOverlaySegmentSummary& segment : data.summaries.segments)
        texts.push_back(segment.*text);
    return texts;
}

/// Laps 0 to 2 take 45.7 s at 72 km/h, and laps 3 to 5, of a second log, 36.6 s at 90 km/h.
class Overlay : public testing::Test {
protected:
    Overlay()
    {
        declareOverlayChannels(eProjectType::Circuit);
        addStadiumLaps(20);
        addStadiumLaps(25);
        settings.colourChannel = settings.turnChannel = eChannelRef::fromName("ecu.time");
    }

    /// Makes the reference track of the points that `change` leaves, as one straight.
    template <typename Change>
    static void reshapeTrack(Change change)
    {
        std::vector<eTrackPoint> points = theReferenceTrack.points();
        change(points);
        const int last = static_cast<int>(points.size()) - 1;
        theReferenceTrack.setShape(eTrackShape::make(points, {{.lastPoint = last}}, {0}).value());
    }

    static eOverlayView fittedView(int width, int height)
    {
        eOverlayView view(70, 18);
        view.followTrack();
        view.resize(width, height);
        return view;
    }

    eOverlayChannelSettings settings;
};

TEST(OverlayNumbers, ARangeWidensToRoundValuesAndAValueShowsTheDecimalsOfItsStep)
{
    const auto widened = [](int rawMin, int rawMax, double multiplier = 1) {
        const eOverlayColours colours = widenColourRange({rawMin, rawMax, {.multiplier = multiplier, .divider = 10}});
        return std::pair(colours.rawMin, colours.rawMax);
    };
    EXPECT_EQ(widened(123, 479), std::pair(120, 480));
    EXPECT_EQ(widened(123, 480), std::pair(120, 500));
    EXPECT_EQ(widened(-123, 200), std::pair(-140, 220));
    EXPECT_EQ(widened(-479, -123, -1), std::pair(-480, -120));
    EXPECT_EQ(widened(7, 7), std::pair(7, 7));
    EXPECT_EQ(widened(INT_MIN, INT_MAX), std::pair(INT_MIN, INT_MAX));
    EXPECT_EQ(eOverlayColours({INT_MIN, INT_MAX}).colourForValue(INT_MAX), heatBand(8));

    EXPECT_EQ(formatStepValue(1.26, 0.5), "1.3");
    EXPECT_EQ(formatStepValue(1.26, -0.05), "1.26");
    EXPECT_EQ(formatStepValue(12.9, 3), "13");
    EXPECT_EQ(formatStepValue(12.9, 0), "13");
    EXPECT_EQ(formatStepValue(71.96, 10), "72");
    EXPECT_EQ(formatStepValue(-12.9, 3), "-13");
    EXPECT_EQ(formatStepValue(1.25, 0.5), "1.3");
    EXPECT_EQ(formatStepValue(-0.04, 0.5), "0.0");
    EXPECT_EQ(formatStepValue(-0.06, 0.5), "-0.1");
    EXPECT_EQ(formatStepValue(-0.4, 3), "0");
}

/// Under either separator a label reads back to its value within half its last digit, and a value that rounds to
/// nothing has no sign.
TEST(OverlayLabels, AValueReadsBackAndNothingHasNoSignUnderEitherSeparator)
{
    std::mt19937 random(20261231);
    for (const char separator : {'.', ','}) {
        setDecimalSeparator(separator);
        for (int i = 0; i < 4000; ++i) {
            const int decimals = std::uniform_int_distribution(-2, 4)(random);
            const double unit = std::pow(10.0, -decimals);
            const double step = unit * std::uniform_int_distribution(1, 4)(random);
            const double value = std::uniform_real_distribution(-3.0, 3.0)(random) * unit *
                                 std::pow(10.0, std::uniform_int_distribution(0, 4)(random));
            const wxString text = formatStepValue(value, step);
            double read = 0;
            ASSERT_TRUE(parseFiniteDouble(text, read)) << text;
            ASSERT_LE(std::abs(read - value), std::pow(10.0, -std::max(decimals, 0)) / 2 * (1 + 1e-9))
                << value << " " << text;
            ASSERT_EQ(text.StartsWith("-"), read < 0) << value << " " << text;
            ASSERT_EQ(text.Contains(wxString(separator)), decimals > 0) << text;
        }
    }
}

TEST_F(Overlay, TheLinesTakeTheColoursOfTheirLapsOnOneScale)
{
    EXPECT_THAT(computeOverlay(settings).track.points(), Each(Field(&eOverlayPoint::baseColour, kUncolouredTrack)));

    chooseLaps(4);
    EXPECT_EQ(computeOverlay(settings).colours.rawMax, 3800);

    chooseLaps(4, 1);
    const eOverlayData data = computeOverlay(settings);
    EXPECT_EQ(data.colours.rawMax, 4600);
    const eOverlayPoint& late = data.track.points()[data.track.pointCount() * 95 / 100];
    EXPECT_EQ(late.baseColour, heatBand(6));     // 34.7 s
    EXPECT_EQ(late.compareColour, heatBand(8));  // 43.4 s

    theLogMap.channel(testChannelId("ecu.time")).colourBehaviour = eColourBehaviour::Symmetrical;
    const eOverlayColours symmetric = computeOverlay(settings).colours;
    EXPECT_EQ(std::pair(symmetric.rawMin, symmetric.rawMax), std::pair(-5000, 5000));
    EXPECT_EQ(symmetric.colourForValue(0), (eRgb{255, 255, 255}));
}

TEST_F(Overlay, WithoutSamplesTheScaleIsEmptyAndLapsThatDoNotExistAreLeftOut)
{
    chooseLaps(1, 4);
    theLogStore.baseLap = theLogStore.comparedLap = 99;
    for (const char* name : {"", "ecu.other", "ecu.unknown"}) {
        settings.colourChannel = settings.turnChannel = eChannelRef::fromName(name);
        const eOverlayData data = computeOverlay(settings);
        EXPECT_TRUE(data.colours.isEmpty()) << name;
        EXPECT_THAT(data.track.points(), Each(Field(&eOverlayPoint::baseColour, kNoValueColour)));
        EXPECT_FALSE(data.summaries.hasValues);
        EXPECT_EQ(data.laps.base, 0);
        EXPECT_FALSE(data.laps.compared);
    }
}

TEST_F(Overlay, LabelsSummariseTurnsAndStraightsAlikeOrApart)
{
    settings.turnChannel = eChannelRef::fromName("gps.speed");
    settings.straightChannel = eChannelRef::fromName("ecu.time");
    settings.straightParameter = eSummaryParameter::Average;
    chooseLaps(1, 4);
    eOverlayData data = computeOverlay(settings);
    EXPECT_THAT(textsOf(data, &eOverlaySegmentSummary::name), ElementsAre("S1", "T1", "S2", "T2"));
    EXPECT_THAT(textsOf(data, &eOverlaySegmentSummary::baseText), Each("72"));
    EXPECT_THAT(textsOf(data, &eOverlaySegmentSummary::compareText), Each("90"));
    EXPECT_THAT(textsOf(data, &eOverlaySegmentSummary::differenceText), Each(""));

    settings.turnStraightEqual = false;
    data = computeOverlay(settings);
    const std::vector<eOverlaySegmentSummary>& segments = data.summaries.segments;
    EXPECT_NEAR(segments[2].baseValue.value(), 607 / 20.0, 0.3);
    EXPECT_NEAR(segments[2].compareValue.value(), 607 / 25.0, 0.3);
    EXPECT_EQ(segments[2].baseText, "30");
    EXPECT_EQ(segments[1].differenceText, "-18");
    EXPECT_EQ(segments[1].differenceColour, heatColour(0));
}

TEST_F(Overlay, ALapWithoutSamplesShowsDashes)
{
    fillConstantChannel("ecu.other", 25, 5);
    settings.turnChannel = eChannelRef::fromName("ecu.other");
    chooseLaps(1, 4);
    const eOverlayData data = computeOverlay(settings);
    EXPECT_THAT(textsOf(data, &eOverlaySegmentSummary::baseText), Each("-"));
    EXPECT_THAT(textsOf(data, &eOverlaySegmentSummary::compareText), Each("5"));
    EXPECT_THAT(textsOf(data, &eOverlaySegmentSummary::differenceText), Each("-"));
}

TEST_F(Overlay, TheComparedLapIsShownAtTheSameElapsedTimeOnEitherAxis)
{
    for (const auto& [axis, position] : {std::pair(eXAxisMode::Time, 5000), std::pair(eXAxisMode::Distance, 2000)}) {
        theLogStore.xAxisMode = axis;
        chooseLaps(1, 4);
        const eOverlayData data = computeOverlay(settings);
        const auto metresOf = [&](int lap, std::optional<int> tick) {
            return data.track.points()[data.track.pointOfLapAt(lap, tick.value()).value()].distance / 100;
        };
        const eCursorTicks ticks = overlayCursorTicks(data.laps, position);
        EXPECT_NEAR(metresOf(1, ticks.base), 200, 3);
        EXPECT_NEAR(metresOf(4, ticks.compared), 250, 3);
        EXPECT_EQ(overlayCursorTicks(data.laps, 1e6).compared, theLogStore.laps[4].endTick - 1);
        EXPECT_FALSE(data.track.pointOfLapAt(1, theLogStore.laps[1].startTick - 1));
        EXPECT_FALSE(data.track.pointOfLapAt(1, theLogStore.laps[1].endTick));
    }
}

TEST_F(Overlay, AStageTakesItsFirstDirectionsFromItsOwnStartAndADropoutIsNoPlace)
{
    reshapeTrack([](std::vector<eTrackPoint>& points) {
        points.resize(points.size() * 3 / 4);
        points[10] = {};
    });
    const eOverlayTrack track = computeOverlay(settings).track;
    EXPECT_LT(track.rightAt(0, 3).y, -0.99);
    EXPECT_LT(track.rightAt(2, 1).y, -0.99);
    EXPECT_FALSE(track.points()[10].position);
    EXPECT_EQ(track.rightAt(11, 1), ePlanePoint());

    reshapeTrack([](std::vector<eTrackPoint>& points) { points.resize(2); });
    EXPECT_EQ(computeOverlay(settings).track.rightAt(1, 3), ePlanePoint());
}

TEST_F(Overlay, TheViewFitsBesideTheLegendAndZoomsAboutTheMouse)
{
    EXPECT_NEAR(fittedView(1000, 136).map().zoom, 96 * 4 / 1000.0, 0.01);
    EXPECT_GT(fittedView(30, 1).map().zoom, 0);

    eOverlayView view = fittedView(1000, 600);
    const eMapView fitted = view.map();
    EXPECT_NEAR(view.toScreen(fitted.localBounds().minimum).x, 23, 1);
    EXPECT_NEAR(view.toScreen(fitted.localBounds().maximum).x, 907, 1);
    EXPECT_FALSE(view.panBy(10, 10));
    EXPECT_FALSE(view.panBy(-10, -10));
    EXPECT_FALSE(view.zoomAbout({0, 0}, -1));

    const ePixelPoint mouse{700, 250};
    const ePlanePoint underMouse = view.toPlane(mouse);
    while (view.zoomAbout(mouse, 1)) {
    }
    EXPECT_NEAR(view.map().zoom, 10.1, 0.1);
    EXPECT_LT(view.toPlane(mouse).distanceTo(underMouse), 0.01);
    EXPECT_TRUE(view.panBy(30, -20));
    EXPECT_LT(view.toPlane({730, 230}).distanceTo(underMouse), 0.01);
    while (view.zoomAbout(mouse, -1)) {
    }
    EXPECT_EQ(view.map().zoom, fitted.zoom);
    EXPECT_EQ(view.map().offset, fitted.offset);

    view.zoomAbout(mouse, 1);
    view.followTrack();
    EXPECT_GT(view.map().zoom, fitted.zoom) << "the same track keeps the view";
    reshapeTrack([](std::vector<eTrackPoint>& points) { points.resize(points.size() / 4); });
    view.followTrack();
    EXPECT_EQ(view.map().offset, fitted.offset);
}

/// A legend in the top left corner was crossed by the fitted track. The track takes the room below the legend or
/// beside it, whichever shows it larger, and keeps clear of the colour legend by as far as its lines reach; where it
/// clears the corner anyway, it stays where it was.
TEST_F(Overlay, TheFittedTrackLeavesTheCornerToALegend)
{
    constexpr int kReach = 6;
    constexpr int kLegend = 70;
    enum class Place { Unchanged, Below, Beside };
    struct Case {
        ePixelPoint corner;
        Place place;
    };
    // The stadium, four times as wide as it is high, fills the width of a window of 400 x 300 and stands in its
    // middle, from y 111 to 189.
    for (const Case& each : {Case{{0, 0}, Place::Unchanged}, Case{{60, 90}, Place::Unchanged},
                             Case{{80, 130}, Place::Below}, Case{{40, 250}, Place::Beside}}) {
        const ePixelPoint corner = each.corner;
        const std::string where = std::to_string(corner.x) + " x " + std::to_string(corner.y);
        eOverlayView plain(kLegend, 18);
        plain.followTrack();
        plain.resize(400, 300);
        eOverlayView view(kLegend, 18);
        view.keepCornerClear(corner, [](double) { return kReach; });
        view.followTrack();
        view.resize(400, 300);
        const auto trackBox = [&view] {
            const ePlaneBox& bounds = view.map().localBounds();
            const ePixelPoint northWest = view.toScreen({bounds.minimum.x, bounds.maximum.y});
            const ePixelPoint southEast = view.toScreen({bounds.maximum.x, bounds.minimum.y});
            return std::array{northWest, southEast};
        };
        const auto expectClear = [&](const std::string& after) {
            const auto [northWest, southEast] = trackBox();
            EXPECT_TRUE(northWest.x >= corner.x + kReach || northWest.y >= corner.y + kReach) << where << after;
            EXPECT_LE(southEast.x, view.map().width - kLegend - kReach) << where << after;
        };
        expectClear("");
        const double plainZoom = plain.map().zoom;
        switch (each.place) {
        case Place::Unchanged: EXPECT_NEAR(view.map().zoom, plainZoom, plainZoom * 0.03) << where; break;
        case Place::Below:
            EXPECT_NEAR(view.map().zoom, plainZoom, plainZoom * 0.03) << where;
            EXPECT_GE(trackBox()[0].y, corner.y + kReach) << where;
            break;
        case Place::Beside:
            EXPECT_LT(view.map().zoom, plainZoom) << where;
            EXPECT_GE(trackBox()[0].x, corner.x + kReach) << where;
            EXPECT_LT(trackBox()[0].y, corner.y) << where;
            break;
        }

        // The fit follows the window, and the keys and the wheel zoom back to it.
        view.resize(360, 320);
        expectClear(", resized");
        const eMapView fitted = view.map();
        view.zoomStep(1);
        view.zoomStep(-1);
        EXPECT_EQ(view.map().offset, fitted.offset) << where << ", zoomed by keys";
        view.zoomAbout({100, 100}, 1);
        view.zoomAbout({100, 100}, -1);
        EXPECT_EQ(view.map().offset, fitted.offset) << where << ", zoomed by the wheel";

        // A view that the user has zoomed stays as it is when the corner changes.
        view.zoomAbout({100, 100}, 1);
        const eMapView zoomed = view.map();
        view.keepCornerClear({}, [](double) { return kReach; });
        EXPECT_EQ(view.map().zoom, zoomed.zoom) << where;
        EXPECT_EQ(view.map().offset, zoomed.offset) << where;
    }
}

TEST(OverlayDrag, BarsEndWithTheirRunsUnderTheColumnsThatEitherReached)
{
    declareOverlayChannels(eProjectType::Drag);
    EXPECT_EQ(computeOverlay({}).content, eOverlayContent::NoLaps);
    addDragRun(450, 8);
    addDragRun(250, 5);
    EXPECT_EQ(computeOverlay({}).content, eOverlayContent::NoBaseRun);

    chooseLaps(1);
    eOverlayDragRuns runs = computeOverlay({}).dragRuns;
    EXPECT_EQ(runs.lastColumn, 2);
    ASSERT_EQ(runs.bars.size(), 1U);
    EXPECT_NEAR(runs.bars[0].back().endMetres, 250, 2);
    EXPECT_THAT(runs.bars[0], Each(Field(&eDragBarPiece::colour, kUncolouredTrack)));

    chooseLaps(1, 0);
    runs = computeOverlay({.colourChannel = eChannelRef::fromName("gps.speed")}).dragRuns;
    EXPECT_EQ(runs.lastColumn, 4);
    ASSERT_EQ(runs.bars.size(), 2U);
    EXPECT_EQ(runs.bars[0].back().colour, heatBand(5));  // 180 of 300 km/h
    EXPECT_EQ(runs.bars[1].back().colour, heatBand(8));

    theDesktopType = eProjectType::Circuit;
    EXPECT_EQ(computeOverlay({}).content, eOverlayContent::NoTrack);
}

}  // namespace

#include "UI/Track/Overlay/TrackOverlayWindow.h"

#include "Engine/Base/Contrast.h"
#include "Engine/Laps/LapRefresh.h"
#include "Engine/Laps/LogOrder.h"
#include "Support/Engine/Printers.h"
#include "Support/Gui/ChooserChannels.h"
#include "Support/Gui/PaneHost.h"
#include "Support/Gui/Windows.h"
#include "Support/ResetEngine.h"
#include "Support/TestOverlay.h"
#include "UI/Analysis/ChannelLabel.h"
#include "UI/Files/WindowCapture.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Panes/ContainerPaneCaption.h"
#include "UI/Properties/PropertyGrid.h"
#include "UI/Theme/DarkMode.h"
#include "UI/Track/Overlay/OverlayLabelBox.h"
#include "UI/Track/Overlay/OverlayLegends.h"
#include "UI/Track/Overlay/OverlayLines.h"
#include "UI/Track/Overlay/OverlayPicture.h"
#include "UI/Track/Overlay/TrackOverlayConfigDialog.h"
#include "UI/Track/TrackPainting.h"

#include <numbers>
#include <random>
#include <set>

#include <gmock/gmock.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

/// An overlay beside a graph log, with two logs of the stadium and the second lap as the base lap.
class TrackOverlay : public testing::Test {
protected:
    TrackOverlay()
    {
        addStadiumLaps(20);
        addStadiumLaps(25);
        chooseLaps(1);
        theBroadcast.send(eChange::Store);
        canvas.SetFocus();
        ePaneHost::beat();
        pumpEvents();
    }

    /// The track point that lies that many metres from the start.
    [[nodiscard]] int pointAt(double metres) const
    {
        const std::vector<eOverlayPoint>& points = pane.data().track.points();
        const auto isBefore = [metres](const eOverlayPoint& point) { return point.distance < metres * 100; };
        return static_cast<int>(std::ranges::count_if(points, isBefore));
    }

    [[nodiscard]] wxPoint pixelOf(std::optional<ePlanePoint> place) const
    {
        return toPoint(pane.view().toScreen(place.value()));
    }

    [[nodiscard]] wxPoint pixelAt(double metres) const
    {
        return pixelOf(pane.data().track.points()[pointAt(metres)].position);
    }

    [[nodiscard]] wxPoint labelCentre(int segment) const
    {
        // The labels are placed when the track is first drawn.
        EXPECT_TRUE(waitUntil([this] { return !pane.labels().boxes().empty(); }));
        const wxRect box = pane.labels().boxes().at(segment);
        return box.GetPosition() + box.GetSize() / 2;
    }

    /// Waits until the colour is seen somewhere in the area, or with `seen` false nowhere in it.
    [[nodiscard]] bool showsWithin(const wxRect& area, eRgb colour, bool seen = true) const
    {
        return waitUntil([&] {
            ePaneHost::beat();
            const wxImage image = captureWindow(&canvas);
            bool found = false;
            for (int y = area.y; y <= area.GetBottom() && !found; ++y) {
                for (int x = area.x; x <= area.GetRight() && !found; ++x)
                    found = eRgb{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)} == colour;
            }
            return found == seen;
        });
    }

    /// Waits for the screen to show the colour there.
    [[nodiscard]] bool shows(wxPoint pixel, eRgb colour) const
    {
        return waitUntil([&] {
            ePaneHost::beat();
            const wxImage image = captureWindow(&canvas);
            const auto [x, y] = pixel;
            return eRgb{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)} == colour;
        });
    }

    [[nodiscard]] static double secondsIntoBaseLap()
    {
        return ticksToSeconds(theLogStore.absoluteCursorTick() - theLogStore.laps[theLogStore.baseLap].startTick);
    }

    bool declared = (declareOverlayChannels(eProjectType::Circuit), true);
    ePaneHost host{{1200, 600}};
    eGraphLogWindow& graph = host.add<eGraphLogWindow>("GraphLog");
    eTrackOverlayWindow& pane =
        host.add<eTrackOverlayWindow>("TrackOverlay", {{"colourCh", "ecu.time"}, {"turnCh", "ecu.time"}});
    wxWindow& canvas = pane.canvas();
};

TEST_F(TrackOverlay, AClickPutsTheCursorOnTheBaseLapsPassage)
{
    int jumps = 0;
    const eSubscription listener = theBroadcast.subscribe([&](eChange it) { jumps += it == eChange::CursorJump; });
    const auto expectPassage = [&](double metres) {
        const wxPoint pixel = pixelAt(metres);
        clickAt(canvas, pixel);
        const int point = pane.view().pointNear(pane.data().track, {pixel.x, pixel.y}).value();
        EXPECT_NEAR(point, pointAt(metres), 1);
        const double passage = pane.data().track.points()[point].distance / 100 / 20;
        EXPECT_NEAR(secondsIntoBaseLap(), passage, ticksToSeconds(kTicksPerFrame + 1));
        EXPECT_TRUE(shows(pixel, kBaseLapMark.rgb()));
    };
    expectPassage(130);
    for (const eXAxisMode axis : {eXAxisMode::Time, eXAxisMode::Distance}) {
        theLogStore.xAxisMode = axis;
        chooseLaps(1, 4);
        pumpEvents();
        expectPassage(590);
        expectPassage(200);
    }
    EXPECT_GE(jumps, 5);
    EXPECT_TRUE(shows(pixelOf(compareLineAt(pane.data(), pane.view(), pointAt(250))), kComparedLapMark.rgb()));
    const int late = pointAt(860);
    EXPECT_TRUE(shows(pixelAt(860), pane.data().track.points()[late].baseColour));
    EXPECT_TRUE(
        shows(pixelOf(compareLineAt(pane.data(), pane.view(), late)), pane.data().track.points()[late].compareColour));
    saveScreenshot(pane, "overlay-comparison");
}

TEST_F(TrackOverlay, ADragFromTheTrackMovesOnlyTheCursor)
{
    clickAt(canvas, pixelAt(60) + wxPoint(0, 10));
    EXPECT_NEAR(secondsIntoBaseLap(), 3, 0.1);
    clickAt(canvas, pixelAt(260) + wxPoint(0, 11));
    EXPECT_NEAR(secondsIntoBaseLap(), 3, 0.1) << "too far from the track";
    dragMouse(canvas, pixelAt(20), pixelAt(240));
    EXPECT_NEAR(secondsIntoBaseLap(), 12, 0.1);

    const std::vector<wxRect> boxes = pane.labels().boxes();
    dragMouse(canvas, pixelAt(100), labelCentre(0) + wxPoint(5, -5));
    EXPECT_EQ(pane.labels().boxes(), boxes);
}

TEST_F(TrackOverlay, ALabelStaysWhereItIsDraggedAndCannotBePickedWhileHidden)
{
    const wxPoint target(200, 60);
    const wxPoint other = labelCentre(2);
    dragMouse(canvas, labelCentre(0), target);
    chooseLaps(2);
    // The line between the label's name and its value; the pointer may land a pixel off the target.
    const eRgb gridLine{151, 151, 151};
    const wxRect moved = pane.labels().boxes().at(0);
    EXPECT_TRUE(moved.Contains(target));
    EXPECT_TRUE(showsWithin(moved, gridLine));
    EXPECT_EQ(labelCentre(2), other);

    pressKeys("h");
    EXPECT_TRUE(showsWithin(moved, gridLine, false));
    EXPECT_FALSE(pane.currentSettings().getBool("showLabels", true));
    dragMouse(canvas, target, {400, 80});
    pressKeys("h");
    EXPECT_TRUE(showsWithin(moved, gridLine));
    EXPECT_EQ(pane.labels().boxes().at(0), moved);
}

TEST_F(TrackOverlay, LabelsKeepClearOfTheLinesOfEachOtherAndOfTheEdges)
{
    theReferenceTrack.splitSegment(1);
    theReferenceTrack.splitSegment(1);
    chooseLaps(1, 4);
    ASSERT_TRUE(waitUntil([&] { return pane.labels().boxes().size() == 6; }));
    for (const wxRect& box : pane.labels().boxes()) {
        EXPECT_TRUE(wxRect(canvas.GetSize()).Contains(box));
        EXPECT_EQ(std::ranges::count_if(pane.labels().boxes(), [&](const wxRect& it) { return it.Intersects(box); }),
                  1);
        for (const eOverlayPoint& point : pane.data().track.points())
            ASSERT_FALSE(box.Contains(pixelOf(point.position)));
    }
}

/// A pane a quarter of a laptop's screen wide, with large text: labels that find no free place are left out rather
/// than laid on each other or on the colour legend.
TEST(TrackOverlayLabels, KeepClearOfEachOtherAndOfTheColourLegendWithLargeTextInANarrowPane)
{
    for (const int dpi : {96, 192}) {
        useTextScale(dpi);
        declareOverlayChannels(eProjectType::Circuit);
        addStadiumLaps(20);
        addStadiumLaps(25);
        for (int split = 0; split < 6; ++split)
            theReferenceTrack.splitSegment(1);
        ePaneHost host{{650, 560}};
        host.add<eGraphLogWindow>("GraphLog");
        auto& pane = host.add<eTrackOverlayWindow>(
            "TrackOverlay", {{"colourCh", "ecu.time"}, {"turnCh", "ecu.time"}, {"straightCh", "ecu.time"}});
        chooseLaps(1);
        theBroadcast.send(eChange::Store);
        ePaneHost::beat();
        ASSERT_TRUE(waitUntil([&] {
            ePaneHost::beat();
            return pane.labels().boxes().size() == 10;
        }));
        const wxSize size = pane.canvas().GetSize();
        wxBitmap bitmap(size);
        wxMemoryDC dc(bitmap);
        eChannelRef colour{.name = "ecu.time"};
        colour.resolve();
        const wxRect legend = colourLegendArea(dc, size, pane.data().colours, channelAxisTitle(colour));
        ASSERT_FALSE(legend.IsEmpty());
        EXPECT_LE(legend.x, size.x - colourLegendWidth());
        const std::vector<wxRect>& boxes = pane.labels().boxes();
        EXPECT_GE(std::ranges::count_if(boxes, [](const wxRect& box) { return !box.IsEmpty(); }), 4) << dpi;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].IsEmpty())
                continue;
            EXPECT_TRUE(wxRect(size).Contains(boxes[i])) << dpi << " dpi, label " << i;
            EXPECT_FALSE(boxes[i].Intersects(legend)) << dpi << " dpi, label " << i << " on the colour legend";
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(boxes[i].Intersects(boxes[j])) << dpi << " dpi, labels " << j << " and " << i;
        }
        saveScreenshot(pane, "overlay-labels-" + std::to_string(dpi * 100 / 96));
        resetEngine();
    }
    useTextScale(96);
}

namespace {

/// A loop of random shape about the point: a circle of 150 to 400 m, stretched, with waves that dent it in and out,
/// cut into 6 to 20 segments of random kinds.
eTrackShape generatedTrack(std::mt19937& random, eTrackPoint centre)
{
    std::uniform_real_distribution<double> share(0, 1);
    const double radius = 150 + 250 * share(random);
    const double stretch = 0.6 + share(random);
    std::array<double, 3> depth{};
    std::array<double, 3> phase{};
    for (std::size_t wave = 0; wave < depth.size(); ++wave) {
        depth[wave] = 0.18 * share(random);
        phase[wave] = 2 * std::numbers::pi * share(random);
    }
    constexpr int kPoints = 400;
    constexpr double kMetresPerDegree = 111'320;
    std::vector<eTrackPoint> points;
    for (int point = 0; point <= kPoints; ++point) {
        const double angle = 2 * std::numbers::pi * point / kPoints;
        double reach = 1;
        for (std::size_t wave = 0; wave < depth.size(); ++wave)
            reach += depth[wave] * std::cos((wave + 2) * angle + phase[wave]);
        const double east = radius * reach * std::cos(angle) * stretch;
        const double north = radius * reach * std::sin(angle);
        const double latitude = centre.latitude + north / kMetresPerDegree * 1e7;
        const double longitude =
            centre.longitude + east / (kMetresPerDegree * std::cos(latitude * 1e-7 * std::numbers::pi / 180)) * 1e7;
        points.push_back({longitude, latitude});
    }
    std::set<int> ends{kPoints};
    const int count = std::uniform_int_distribution(6, 20)(random);
    while (std::ssize(ends) < count)
        ends.insert(std::uniform_int_distribution(5, kPoints - 5)(random));
    std::vector<eTrackSegment> segments;
    for (const int end : ends)
        segments.push_back(
            {.lastPoint = end, .type = static_cast<eSegmentType>(std::uniform_int_distribution(0, 2)(random))});
    return eTrackShape::make(points, segments, {count - 1}).value();
}

/// Whether the picture shows anything but its background at the pixel.
bool isDrawn(const wxImage& picture, wxPoint pixel)
{
    if (!wxRect(picture.GetSize()).Contains(pixel))
        return false;
    const eRgb background = kTrackBackground.rgb();
    return eRgb{picture.GetRed(pixel.x, pixel.y), picture.GetGreen(pixel.x, pixel.y),
                picture.GetBlue(pixel.x, pixel.y)} != background;
}

/// Whether the lines from a to b and from c to d pass through each other.
bool cross(wxPoint a, wxPoint b, wxPoint c, wxPoint d)
{
    const auto side = [](wxPoint from, wxPoint to, wxPoint point) {
        const long long turn = static_cast<long long>(to.x - from.x) * (point.y - from.y) -
                               static_cast<long long>(to.y - from.y) * (point.x - from.x);
        return (turn > 0) - (turn < 0);
    };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

/// The part of a leader that is seen: from `leaving` pixels beside the track to the edge of its box.
std::vector<wxPoint> seenLeader(wxPoint onTrack, const wxRect& box, int leaving)
{
    const wxPoint centre = box.GetPosition() + box.GetSize() / 2;
    const double length = std::hypot(centre.x - onTrack.x, centre.y - onTrack.y);
    std::vector<wxPoint> pixels;
    for (double along = leaving; along < length; along += 1) {
        const wxPoint pixel(onTrack.x + static_cast<int>(std::lround((centre.x - onTrack.x) * along / length)),
                            onTrack.y + static_cast<int>(std::lround((centre.y - onTrack.y) * along / length)));
        if (box.Contains(pixel))
            break;
        pixels.push_back(pixel);
    }
    return pixels;
}

}  // namespace

/// In a pane of the demo's section times at 200 % text, labels stood inside the loop with leaders that crossed the
/// track and each other. On tracks of every shape, in panes of every size and at every text scale, a label covers
/// nothing else that the picture draws, nor another label, and its leader crosses no line, no other leader and no
/// other label; a roomy pane shows every label.
TEST(TrackOverlayLabels, StandClearOfTheLinesOfEachOtherAndOfTheLeadersOnTracksOfAnyShape)
{
    std::mt19937 random(20261230);
    for (int round = 0; round < 24; ++round) {
        const int dpi = std::array{96, 144, 192}[round % 3];
        const bool compared = round % 2 == 1;
        useTextScale(dpi);
        declareOverlayChannels(eProjectType::Circuit);
        addStadiumLaps(20);
        addStadiumLaps(25);
        const eTrackShape shape = generatedTrack(random, theReferenceTrack.points().front());
        theReferenceTrack.setShape(shape);
        compared ? chooseLaps(1, 4) : chooseLaps(1);
        const wxSize size(std::uniform_int_distribution(150, 1400)(random),
                          std::uniform_int_distribution(200, 1000)(random));
        const std::string where = "round " + std::to_string(round) + ", " + std::to_string(dpi) + " dpi, " +
                                  std::to_string(size.x) + " x " + std::to_string(size.y) +
                                  (compared ? ", compared" : "");

        eOverlayChannelSettings settings{.colourChannel = eChannelRef::fromName("ecu.time"),
                                         .turnChannel = eChannelRef::fromName("ecu.time")};
        const eOverlayData data = computeOverlay(settings);
        ASSERT_EQ(data.content, eOverlayContent::Track) << where;
        eOverlayView view(colourLegendWidth(), 18);
        keepLapLegendClear(view, data);
        view.followTrack();
        view.resize(size.x, size.y);
        const auto paint = [&](const eOverlayData& shown, bool withLabels, eOverlayLabels& labels) {
            wxBitmap bitmap(size, 24);
            wxMemoryDC dc(bitmap);
            settings.showLabels = withLabels;
            drawOverlayPicture(dc, shown, settings, view, labels);
            dc.SelectObject(wxNullBitmap);
            return bitmap.ConvertToImage();
        };
        eOverlayLabels labels;
        (void)paint(data, true, labels);
        eOverlayLabels none;
        const wxImage rest = paint(data, false, none);

        // The lap legend's corner shows nothing of the track.
        eOverlayData withoutLegend = data;
        withoutLegend.laps.baseChosen = false;
        const wxImage bare = paint(withoutLegend, false, none);
        const wxRect legend = lapLegendArea(data.laps);
        int underLegend = 0;
        for (int y = legend.y; y <= legend.GetBottom(); ++y) {
            for (int x = legend.x; x <= legend.GetRight(); ++x)
                underLegend += isDrawn(bare, {x, y});
        }
        EXPECT_EQ(underLegend, 0) << where << ": pixels of the track under the lap legend";

        const int lineWidth = trackLineWidth(view.map().zoom);
        // The pixels along the lines of the laps.
        std::vector<wxPoint> lapLines;
        for (int point = 1; point < data.track.pointCount(); ++point) {
            for (const bool ofCompared : {false, true}) {
                const auto placeOf = [&](int at) {
                    return ofCompared ? compareLineAt(data, view, at) : data.track.points()[at].position;
                };
                if (ofCompared && !compared)
                    continue;
                const std::optional<ePlanePoint> from = placeOf(point - 1);
                const std::optional<ePlanePoint> to = placeOf(point);
                if (!from || !to)
                    continue;
                const wxPoint a = toPoint(view.toScreen(*from));
                const wxPoint b = toPoint(view.toScreen(*to));
                const int steps = std::max({std::abs(b.x - a.x), std::abs(b.y - a.y), 1});
                for (int step = 0; step < steps; ++step)
                    lapLines.push_back(a + (b - a) * step / steps);
            }
        }
        const std::vector<wxRect>& boxes = labels.boxes();
        ASSERT_EQ(boxes.size(), shape.segments().size()) << where;
        std::vector<std::vector<wxPoint>> leaders(boxes.size());
        int shown = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].IsEmpty())
                continue;
            ++shown;
            EXPECT_TRUE(wxRect(size).Contains(boxes[i])) << where << ", label " << i;
            std::optional<wxPoint> covered;
            for (int y = boxes[i].y; y <= boxes[i].GetBottom() && !covered; ++y) {
                for (int x = boxes[i].x; x <= boxes[i].GetRight() && !covered; ++x)
                    covered = isDrawn(rest, {x, y}) ? std::optional(wxPoint(x, y)) : std::nullopt;
            }
            EXPECT_FALSE(covered) << where << ": label " << i << " covers " << covered->x << "," << covered->y;
            const std::optional<ePlanePoint>& middle =
                data.track.points()[data.track.segmentMiddle(static_cast<int>(i))].position;
            ASSERT_TRUE(middle) << where;
            // Beside the track its leader crosses the lines of the laps and the segment marks; further out it may
            // cross a mark, as it would a tick, but no lap's line. It is seen from the edge of its own line on.
            const wxPoint onTrack = toPoint(view.toScreen(*middle));
            leaders[i] = seenLeader(onTrack, boxes[i], lineWidth / 2 + 1);
            const std::vector<wxPoint> away = seenLeader(onTrack, boxes[i], (compared ? 4 : 2) * lineWidth + 4);
            const auto crossed = std::ranges::find_if(away, [&](wxPoint pixel) {
                return std::ranges::any_of(lapLines, [&](const wxPoint& on) {
                    return std::hypot(on.x - pixel.x, on.y - pixel.y) <= lineWidth / 2.0;
                });
            });
            EXPECT_EQ(crossed, away.end())
                << where << ": the leader of label " << i << " crosses " << crossed->x << "," << crossed->y;
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = 0; j < boxes.size(); ++j) {
                if (i == j || boxes[i].IsEmpty() || boxes[j].IsEmpty())
                    continue;
                EXPECT_FALSE(boxes[i].Intersects(boxes[j])) << where << ": labels " << i << " and " << j;
                EXPECT_FALSE(std::ranges::any_of(leaders[i], [&](wxPoint pixel) { return boxes[j].Contains(pixel); }))
                    << where << ": the leader of label " << i << " crosses label " << j;
                if (i < j && leaders[i].size() > 1 && leaders[j].size() > 1) {
                    EXPECT_FALSE(cross(leaders[i].front(), leaders[i].back(), leaders[j].front(), leaders[j].back()))
                        << where << ": the leaders of labels " << i << " and " << j << " cross";
                }
            }
        }
        // Room for four rows of labels all round the track.
        wxBitmap scratch(1, 1);
        wxMemoryDC measure(scratch);
        measure.SetFont(wxFontInfo(10));
        const wxSize box = measureLabelBox(measure, data);
        if (size.x > 12 * box.x + colourLegendWidth() && size.y > 12 * box.y)
            EXPECT_EQ(shown, std::ssize(boxes)) << where;
        resetEngine();
    }
    useTextScale(96);
}

/// The base lap's red value on the dark box stood out 3.8:1. Every text of a label, its name, the two laps' values
/// and their difference, stands out at least 4.5:1 from the box in either scheme.
TEST(TrackOverlayLabels, EveryTextReadsOnItsBoxInEitherScheme)
{
    for (const bool dark : {true, false}) {
        setColourScheme(dark);
        declareOverlayChannels(eProjectType::Circuit);
        addStadiumLaps(20);
        addStadiumLaps(25);
        theReferenceTrack.splitSegment(1);
        ePaneHost host{{1200, 600}};
        host.add<eGraphLogWindow>("GraphLog");
        auto& pane = host.add<eTrackOverlayWindow>("TrackOverlay", {{"colourCh", "ecu.time"}, {"turnCh", "ecu.time"}});
        chooseLaps(1, 4);
        theBroadcast.send(eChange::Store);
        ASSERT_TRUE(waitUntil([&] {
            ePaneHost::beat();
            return !pane.labels().boxes().empty();
        }));
        pane.canvas().Refresh();
        pumpEvents();
        const wxImage image = captureWindow(&pane.canvas());
        ASSERT_TRUE(image.IsOk());
        const eRgb background = kTrackBackground.rgb();
        int cells = 0;
        for (const wxRect& box : pane.labels().boxes()) {
            if (box.IsEmpty())
                continue;
            // Four cells, the grid lines between them left out.
            const wxSize cell(box.width / 2, box.height / 2);
            for (const wxPoint corner :
                 {wxPoint(0, 0), wxPoint(cell.x, 0), wxPoint(0, cell.y), wxPoint(cell.x, cell.y)}) {
                const wxRect inside = wxRect(box.GetPosition() + corner, cell).Deflate(2);
                double most = 1;
                for (int y = inside.y; y <= inside.GetBottom(); ++y) {
                    for (int x = inside.x; x <= inside.GetRight(); ++x)
                        most = std::max(
                            most,
                            contrastRatio({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}, background));
                }
                ++cells;
                EXPECT_GE(most, kLeastContrastOnLight) << (dark ? "dark" : "light") << ", the cell at " << corner.x
                                                       << "," << corner.y << " of a box at " << box.x << "," << box.y;
            }
        }
        EXPECT_GE(cells, 8) << dark;
        saveScreenshot(pane, std::string("overlay-labels-") + (dark ? "dark" : "light"));
        resetEngine();
    }
    setColourScheme(true);
}

TEST_F(TrackOverlay, WheelDragAndKeysZoomPanAndStepTheCursor)
{
    const eMapView& map = pane.view().map();
    clickAt(canvas, {300, 20}, 4, 3);
    EXPECT_NEAR(map.zoom, map.fitZoom + 0.6, 1e-9);
    const double offset = map.offset.x;
    dragMouse(canvas, {300, 20}, {340, 20});
    EXPECT_EQ(map.offset.x, offset + 40);
    dragMouse(canvas, {300, 40}, {285, 40}, 2);
    pressKeys("Right");
    EXPECT_EQ(map.offset.x, offset + 15);
    pressKeys("ctrl+Up ctrl+Down ctrl+Down");
    EXPECT_NEAR(map.zoom, map.fitZoom + 0.4, 1e-9);

    graph.setZoom(1);
    graph.setCursorPosition(0);
    pressKeys("ctrl+shift+Right ctrl+Left");
    EXPECT_EQ(graph.cursor(), theLogStore.laps[1].startTick + 2 * 9);
}

TEST_F(TrackOverlay, TheDialogLetsStraightsFollowTurnsAndItsSettingsAreSaved)
{
    enum Row { Labels, Colour, TurnChannel, TurnParameter, Equal, StraightChannel, StraightParameter };
    const auto edit = [](int answer) {
        onNextDialog([answer](wxDialog& dialog) {
            auto& window = dynamic_cast<eTrackOverlayConfigDialog&>(dialog);
            const auto row = [&](Row index) { return window.grid().rows().at(index)->gridProperty; };
            window.grid().ChangePropertyValue(row(TurnParameter), 2);
            EXPECT_EQ(row(StraightParameter)->GetValueAsString(), "Average");
            EXPECT_FALSE(row(StraightChannel)->IsEnabled());
            window.grid().ChangePropertyValue(row(Equal), false);
            EXPECT_TRUE(row(StraightChannel)->IsEnabled());
            window.grid().ChangePropertyValue(row(StraightParameter), 1);
            pressButton(dialog, answer);
        });
    };
    const ePaneSettings before = pane.currentSettings();
    edit(wxID_CANCEL);
    pressKeys("space");
    EXPECT_EQ(pane.currentSettings(), before);
    edit(wxID_OK);
    chooseFromContextMenu(canvas, {20, 100}, "Down Return");

    const ePaneSettings::Entries expected{
        {"showLabels", "1"},        {"colourCh", "ecu.time"}, {"turnCh", "ecu.time"},    {"straightCh", "ecu.time"},
        {"turnStraightEqual", "0"}, {"turnParameter", "2"},   {"straightParameter", "1"}};
    EXPECT_TRUE(waitUntil([&] { return pane.currentSettings().entries() == expected; }));
    EXPECT_EQ(host.add("TrackOverlay", expected).currentSettings().entries(), expected);

    const eTrackOverlayConfigDialog forDrag(&pane, {}, true);
    for (const eProperty* row : forDrag.grid().rows())
        EXPECT_EQ(row->gridProperty->IsEnabled(), row->label == "Colour channel");
}

TEST_F(TrackOverlay, EnterChoosesTheColourChannel)
{
    theLogMap.channel(testChannelId("gps.speed")).longName = "gps.speed";
    chooseNext("gps.speed");
    pressKeys("Return");
    EXPECT_TRUE(shows(pixelAt(100), kNoValueColour)) << "the speed never changes";
    EXPECT_EQ(pane.currentSettings().getString("colourCh"), "gps.speed");
}

TEST_F(TrackOverlay, SurvivesLosingItsLapsItsTrackAndItsRoom)
{
    chooseLaps(4, 5);
    pumpEvents();
    const wxPoint onTrack = pixelAt(100);
    moveMouse(canvas, onTrack);
    xdotool("mousedown 1");
    removeLogWithLaps(1);
    moveMouse(canvas, onTrack + wxPoint(20, 0));
    xdotool("mouseup 1");
    EXPECT_EQ(pane.data().laps.base, 0);

    const wxSize size = canvas.GetSize();
    canvas.SetSize(1, 1);
    pressKeys("ctrl+Up ctrl+Down Left");
    canvas.SetSize(size);

    theReferenceTrack.clear();
    refreshAllViews();
    clickAt(canvas, onTrack);
    EXPECT_TRUE(shows(onTrack, {64, 64, 64}));

    theLogStore.clear();
    clearLapModel();
    theBroadcast.send(eChange::Store);
    pressKeys("ctrl+Right");
    EXPECT_EQ(pane.data().content, eOverlayContent::NoLaps);
}

TEST_F(TrackOverlay, DragRunsAreBarsWithADiscEach)
{
    theReferenceTrack.clear();
    declareOverlayChannels(eProjectType::Drag);
    clearLapModel();
    addDragRun(450, 8);
    addDragRun(250, 4);
    theLogStore.xAxisMode = eXAxisMode::Time;
    chooseLaps(0, 1);
    pumpEvents();
    graph.setCursorPosition(5 * kTicksPerSecond);

    const wxSize size = canvas.GetSize();
    const auto onBar = [&](int bar, double metres) {
        const double left = 1.1 * colourLegendWidth();
        const double quarterMile = size.x - colourLegendWidth() - 20 - left;
        return wxPoint(static_cast<int>(left + metres * quarterMile / 402.336), size.y / 2 - 20 + 40 * bar);
    };
    EXPECT_TRUE(shows(onBar(0, 100), kBaseLapMark.rgb()));
    EXPECT_TRUE(shows(onBar(1, 50), kComparedLapMark.rgb()));
    EXPECT_TRUE(shows(onBar(0, 280), kUncolouredTrack));
    EXPECT_TRUE(shows(onBar(1, 280), kTrackBackground.rgb()));
    saveScreenshot(pane, "overlay-drag");
}

}  // namespace

namespace {

/// Whether any pixel of the row or column is lit as text is on the dark background.
bool anyLit(const wxImage& image, const wxRect& line)
{
    for (int y = line.y; y <= line.GetBottom(); ++y) {
        for (int x = line.x; x <= line.GetRight(); ++x) {
            if (image.GetRed(x, y) > 100 && image.GetGreen(x, y) > 100 && image.GetBlue(x, y) > 100)
                return true;
        }
    }
    return false;
}

/// A reference track about the stadium's first point: a rectangle with sharp corners, that many metres wide and high,
/// whose corners fill those of its bounding box. Four straights, driven anticlockwise.
eTrackShape rectangularTrack(double east, double north)
{
    constexpr int kPointsPerSide = 100;
    constexpr double kMetresPerDegree = 111'320;
    const eTrackPoint origin = theReferenceTrack.points().front();
    const std::array<ePlanePoint, 5> corners{{{0, 0}, {east, 0}, {east, north}, {0, north}, {0, 0}}};
    std::vector<eTrackPoint> points;
    std::vector<eTrackSegment> segments;
    for (std::size_t side = 0; side + 1 < corners.size(); ++side) {
        for (int step = side == 0 ? 0 : 1; step <= kPointsPerSide; ++step) {
            const ePlanePoint place =
                corners[side] + (corners[side + 1] - corners[side]) * (1.0 * step / kPointsPerSide);
            const double latitude = origin.latitude + place.y / kMetresPerDegree * 1e7;
            const double longitude =
                origin.longitude +
                place.x / (kMetresPerDegree * std::cos(latitude * 1e-7 * std::numbers::pi / 180)) * 1e7;
            points.push_back({longitude, latitude});
        }
        segments.push_back({.lastPoint = static_cast<int>(points.size()) - 1});
    }
    return eTrackShape::make(points, segments, {3}).value();
}

/// Two laps compared in a quarter of a laptop's screen and of a desktop's, at 150 % text: the track, fitted to the
/// pane's height, ran through the lap legend in the top left corner. It is fitted in the room that the legend leaves,
/// lines, marks and all; the legend's corner shows nothing else.
TEST(TrackOverlayLegend, TheLapLegendStandsClearOfTheTrackInAQuarterPane)
{
    for (const int dpi : {96, 144}) {
        useTextScale(dpi);
        for (const wxSize quarter : {wxSize(683, 340), wxSize(960, 500)}) {
            declareOverlayChannels(eProjectType::Circuit);
            addStadiumLaps(20);
            addStadiumLaps(25);
            theReferenceTrack.setShape(rectangularTrack(500, 250));
            ePaneHost host{quarter};
            auto& pane = host.add<eTrackOverlayWindow>("TrackOverlay", {{"colourCh", "ecu.time"}});
            chooseLaps(1, 4);
            theBroadcast.send(eChange::Store);
            const std::string where =
                std::to_string(dpi) + " dpi in " + std::to_string(quarter.x) + " x " + std::to_string(quarter.y);
            ASSERT_TRUE(waitUntil([&] {
                ePaneHost::beat();
                return pane.data().laps.compared.has_value();
            })) << where;
            pumpEvents();
            const wxSize size = pane.canvas().GetClientSize();
            const wxRect legend = lapLegendArea(pane.data().laps);
            ASSERT_FALSE(legend.IsEmpty()) << where;

            // The picture as the pane has it, but for the lap legend and the labels.
            eOverlayData withoutLegend = pane.data();
            withoutLegend.laps.baseChosen = false;
            eOverlayLabels labels;
            wxBitmap bitmap(size, 24);
            {
                wxMemoryDC dc(bitmap);
                drawOverlayPicture(dc, withoutLegend, {.showLabels = false}, pane.view(), labels);
            }
            const wxImage picture = bitmap.ConvertToImage();
            int drawn = 0;
            for (int y = legend.y; y <= legend.GetBottom(); ++y) {
                for (int x = legend.x; x <= legend.GetRight(); ++x)
                    drawn += isDrawn(picture, {x, y});
            }
            EXPECT_EQ(drawn, 0) << where << ": pixels of the track under the lap legend";

            // The track keeps most of the size that the height alone would give it.
            wxRect track;
            for (const eOverlayPoint& point : pane.data().track.points()) {
                if (point.position)
                    track.Union(wxRect(toPoint(pane.view().toScreen(*point.position)), wxSize(1, 1)));
            }
            EXPECT_GT(track.height, (size.y - 2 * theCaptionHeight) * 3 / 5) << where;
            EXPECT_TRUE(wxRect(size).Contains(track)) << where;
            saveScreenshot(pane, "overlay-quarter-" + std::to_string(dpi * 100 / 96) + "-" + std::to_string(quarter.x));
            resetEngine();
        }
    }
    useTextScale(96);
}

/// A track overlay in a low pane with large text, as beside a graph log and a channel report on a laptop's screen
/// at 150 %: the colour legend's title, written upwards beside the bar, was longer than the picture is high and was
/// cut at both ends ("SPEED [km/" of "@SPEED [km/h]"). It reads whole, shortened where it must be.
TEST(TrackOverlayLegend, TheColourTitleStaysWithinALowPicture)
{
    const eOverlayColours colours{.rawMin = 50, .rawMax = 230};
    for (const auto& [dpi, height] : {std::pair{96, 110}, std::pair{144, 150}, std::pair{192, 200}}) {
        useTextScale(dpi);
        const wxSize size(450, height);
        wxBitmap bitmap(size);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            drawColourLegend(dc, size, colours, "@SPEED [km/h]");
        }
        const wxImage image = bitmap.ConvertToImage();
        const int left = size.x - colourLegendWidth() - 60;
        EXPECT_FALSE(anyLit(image, {left, 0, size.x - left, 1})) << dpi << " dpi: cut at the top";
        EXPECT_FALSE(anyLit(image, {left, size.y - 1, size.x - left, 1})) << dpi << " dpi: cut at the bottom";
        EXPECT_FALSE(anyLit(image, {size.x - 1, 0, 1, size.y})) << dpi << " dpi: cut at the right";
    }
    useTextScale(96);
}

}  // namespace

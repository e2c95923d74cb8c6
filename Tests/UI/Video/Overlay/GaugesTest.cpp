#include "../GaugeChannels.h"

#include "Engine/Laps/LoggedMotion.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/LogStore.h"
#include "Support/Engine/Printers.h"
#include "Support/Gui/Windows.h"
#include "Support/TestAliases.h"
#include "Support/TestChannels.h"
#include "Support/TestDrives.h"
#include "UI/Video/Overlay/BarGauge.h"
#include "UI/Video/Overlay/ClassicGauge.h"
#include "UI/Video/Overlay/GForceGauge.h"
#include "UI/Video/Overlay/OverlayLayout.h"
#include "UI/Video/Overlay/TextGauge.h"
#include "UI/Video/Overlay/TrackMapGauge.h"

#include "UI/Theme/Colours.h"
#include "UI/Theme/DarkMode.h"

#include "Engine/Base/Contrast.h"
#include "Support/Gui/RecordingDC.h"

#include <set>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

constexpr eRgb kPaper{1, 2, 3};
constexpr eRgb kBar{69, 194, 45};
constexpr eRgb kArc{0, 100, 200};
constexpr eRgb kDot{255, 0, 0};
constexpr eRgb kCar{5, 173, 5};

wxImage pictureOf(eGauge& gauge, const wxRect& box, const eCursorTicks& ticks)
{
    wxBitmap bitmap(300, 300, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxColour(kPaper.red, kPaper.green, kPaper.blue));
        dc.Clear();
        gauge.place(box);
        gauge.draw(dc, ticks);
    }
    return bitmap.ConvertToImage();
}

eRgb colourAt(const wxImage& picture, int x, int y)
{
    return {picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)};
}

wxRect boundsOf(const wxImage& picture, eRgb colour)
{
    wxRect bounds;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            if (colourAt(picture, x, y) == colour)
                bounds.Union({x, y, 1, 1});
        }
    }
    return bounds;
}

bool haveSamePixels(const wxImage& a, const wxImage& b)
{
    return std::equal(a.GetData(), a.GetData() + std::ptrdiff_t{3} * a.GetWidth() * a.GetHeight(), b.GetData());
}

/// "ecu.load" runs from 100 to 200 in 100 s, and "ecu.g" from -50 to 50.
class Gauges : public testing::Test {
protected:
    void SetUp() override
    {
        declareChannels({{.name = "ecu.load", .unit = "%"}, {.name = "ecu.g"}});
        addTestLog(at(101));
        fillChannelWith("ecu.load", 1, [](double seconds) { return 100 + seconds; });
        fillChannelWith("ecu.g", 1, [](double seconds) { return seconds - 50; });
        addTestLaps({0, at(50), at(100)});
    }

    static int at(int seconds) { return seconds * kTicksPerSecond; }
    static void compareLaps() { theLogStore.compareLaps(0, 1, eXAxisMode::Time, false, eSpeedSource::Ecu); }

    const eChannelRef load{.name = "ecu.load"};
};

}  // namespace

TEST_F(Gauges, TheBarFillsFromBelowAndSplitsForTwoLaps)
{
    eBarGauge bar(load, kBar);
    const wxRect box(10, 20, 80, 200);
    EXPECT_EQ(boundsOf(pictureOf(bar, box, {at(25)}), kBar), wxRect(10, 170, 80, 50));
    EXPECT_EQ(boundsOf(pictureOf(bar, box, {at(100)}), kBar), box);

    // Without a cursor the value is 0, which is below this range.
    EXPECT_EQ(boundsOf(pictureOf(bar, box, {}), kGaugeBodyColour), box);

    compareLaps();
    const wxImage both = pictureOf(bar, box, {at(25), at(75)});
    EXPECT_EQ(boundsOf(both, kBar), wxRect(10, 170, 40, 50));
    EXPECT_EQ(boundsOf(both.GetSubImage({50, 0, 40, 300}), kComparedColour), wxRect(0, 70, 40, 150));
}

TEST_F(Gauges, TheDialRunsClockwiseFromSixToThree)
{
    // A radius of 100 about (120, 120); the places lie in the middle of each quarter, clockwise from six o'clock.
    eClassicGauge dial(load);
    const auto quartersLit = [&](const eCursorTicks& ticks, eRgb colour, int reach, int size) {
        const wxImage picture = pictureOf(dial, {20, 20, 0, size}, ticks);
        std::string lit;
        for (const wxPoint direction : {wxPoint(-1, 1), {-1, -1}, {1, -1}, {1, 1}})
            lit += colourAt(picture, 120 + direction.x * reach, 120 + direction.y * reach) == colour ? '#' : '.';
        return lit;
    };
    EXPECT_EQ(quartersLit({}, kArc, 71, 112), "....");
    EXPECT_EQ(quartersLit({at(0)}, kArc, 71, 112), "....");
    EXPECT_EQ(quartersLit({at(33)}, kArc, 71, 112), "#...");
    EXPECT_EQ(quartersLit({at(100)}, kArc, 71, 112), "###.");

    compareLaps();
    EXPECT_EQ(quartersLit({at(33), at(66)}, kArc, 69, 115), "#...");
    EXPECT_EQ(quartersLit({at(33), at(66)}, kComparedColour, 78, 115), "##..");
}

TEST_F(Gauges, TheDotMovesRightAndUpForPositiveAccelerations)
{
    const eTestAliases aliases({{"@LAT_G", testChannelId("ecu.g")}, {"@LONG_G", testChannelId("ecu.g")}});
    eGForceGauge disc;
    compareLaps();
    const wxImage picture = pictureOf(disc, {10, 10, INT_MAX, 100}, {at(100), at(25)});
    EXPECT_EQ(colourAt(picture, 165, 65), kDot);
    EXPECT_EQ(colourAt(picture, 90, 140), kComparedColour);
    EXPECT_EQ(colourAt(picture, 160, 160), kGaugeBodyColour);
}

TEST_F(Gauges, TextsShowEachLapsValueAndADashWithoutACursor)
{
    eChannelRef channel = load;
    const eGaugeTexts texts(channel, {at(5), at(70)}, true);
    EXPECT_EQ(texts.value + " " + texts.compared, "105 170");
    EXPECT_EQ(eGaugeTexts(channel, {}, false).value, "-");
    EXPECT_EQ(gaugeCaption(channel), "ecu.load [%]");

    compareLaps();
    eTextGauge gauge(load);
    const auto half = [&](int left, const eCursorTicks& ticks) {
        return pictureOf(gauge, {0, 0, 200, 60}, ticks).GetSubImage({left, 0, 100, 60});
    };
    EXPECT_TRUE(haveSamePixels(half(0, {at(5), at(70)}), half(0, {at(5), at(80)})));
    EXPECT_FALSE(haveSamePixels(half(100, {at(5), at(70)}), half(100, {at(5), at(80)})));
}

TEST_F(Gauges, WriteLightOnTheirDarkBodyInEitherScheme)
{
    eTextGauge gauge(load);
    for (const bool dark : {true, false}) {
        theDarkModeOn = dark;
        const wxRect text = boundsOf(pictureOf(gauge, {0, 0, 200, 60}, {at(5)}), kGaugeTextColour);
        EXPECT_GT(text.width * text.height, 200) << dark;
    }
    theDarkModeOn = true;
}

/// Under a bar's name lie the bar's colours, empty and full, and while laps are compared the other lap's too: what
/// the gauge paints there must let the name stand out by 4.5:1.
TEST_F(Gauges, ABarsNameStandsOutFromWhatLiesUnderIt)
{
    const wxRect box(10, 20, 60, 200);
    for (const eRgb colour : {kBar, eRgb{181, 22, 27}}) {
        eBarGauge bar(load, colour);
        for (const bool comparing : {false, true}) {
            if (comparing)
                compareLaps();
            else
                theLogStore.endLapComparison();
            for (const bool dark : {true, false}) {
                setColourScheme(dark);
                theDarkModeOn = dark;
                for (const int seconds : {0, 50, 100}) {
                    const eCursorTicks ticks{at(seconds), at(100 - seconds)};
                    eRecordingDC recorder({300, 300});
                    bar.place(box);
                    bar.draw(recorder, ticks);
                    ASSERT_EQ(recorder.drawnUpwardTexts().size(), 1U);
                    const wxRect name = recorder.drawnUpwardTexts().front().rect;
                    const wxImage picture = pictureOf(bar, box, ticks);
                    std::set<std::tuple<int, int, int>> poor;
                    for (int y = name.y; y <= name.GetBottom(); ++y) {
                        for (int x = name.x; x <= name.GetRight(); ++x) {
                            const eRgb under = colourAt(picture, x, y);
                            const bool painted = under == colour || under == kComparedColour ||
                                                 under == kGaugeBodyColour || under == kPaper;
                            if (painted && contrastRatio(under, kGaugeTextColour) < kLeastContrastOnLight)
                                poor.insert({under.red, under.green, under.blue});
                        }
                    }
                    EXPECT_THAT(poor, testing::IsEmpty())
                        << "bar " << colour.red << " at " << seconds << " s" << (comparing ? ", comparing" : "")
                        << (dark ? ", dark" : ", light");
                }
            }
        }
    }
    setColourScheme(true);
    theDarkModeOn = true;
    theLogStore.endLapComparison();
}

TEST(TrackMapGauge, FitsTheTrackAndShowsTheCar)
{
    declareDriveChannels();
    const eDrive drive;
    addDrive(drive);
    eTrackMapGauge map;
    const wxRect box(50, 100, 200, 100);
    const int midStraight = static_cast<int>((drive.lead + 150) / drive.speed * kTicksPerSecond);
    EXPECT_TRUE(boundsOf(pictureOf(map, box, {midStraight}), kCar).IsEmpty()) << "without a track";

    // The stadium is 400 m by 100 m. A gap at its start must move neither the origin nor the bounds.
    theReferenceTrack.ensureForLaps();
    std::vector<eTrackPoint> points = theReferenceTrack.points();
    points.front() = {};
    theReferenceTrack.setShape(
        eTrackShape::make(points, theReferenceTrack.segments(), theReferenceTrack.sectorEnds()).value());
    theReferenceTrack.markerPoints.clear();

    const wxImage picture = pictureOf(map, box, {midStraight});
    const wxRect outline = boundsOf(picture, {240, 240, 240});
    EXPECT_NEAR(outline.width, 195, 2);
    EXPECT_NEAR(outline.height, 52, 2);
    const wxRect car = boundsOf(picture, kCar);
    EXPECT_NEAR(car.x + car.width / 2.0, 150, 2);
    EXPECT_NEAR(car.y + car.height / 2.0, 174, 2);
    EXPECT_TRUE(boundsOf(pictureOf(map, box, {}), kCar).IsEmpty()) << "without a cursor";

    // A place where a section was timed lies over the car, and shows only with it.
    constexpr eRgb kMarker{200, 40, 220};
    theReferenceTrack.markerPoints = {{eGpsPoint::toEcef(eGpsReaders().at(midStraight)), kMarker}};
    const wxImage marked = pictureOf(map, box, {midStraight});
    const wxRect marker = boundsOf(marked, kMarker);
    EXPECT_NEAR(marker.x + marker.width / 2.0, 150, 2);
    EXPECT_NEAR(marker.y + marker.height / 2.0, 174, 2);
    EXPECT_TRUE(boundsOf(pictureOf(map, box, {}), kMarker).IsEmpty()) << "without a cursor";
}

TEST(OverlayLayout, PlacesItsGaugesInTheVideosPicture)
{
    EXPECT_EQ(videoAreaOf({1600, 900}), wxRect(0, 0, 1600, 900));
    EXPECT_EQ(videoAreaOf({2000, 900}), wxRect(200, 0, 1600, 900));
    EXPECT_EQ(videoAreaOf({1600, 1000}), wxRect(0, 50, 1600, 900));

    eOverlayLayout layout(eOverlayKind::Track);
    layout.fitToWindow({1480, 720});
    EXPECT_EQ(layout.entries()[1].gauge->box(), wxRect(356, 503, 64, 144));
    EXPECT_EQ(layout.shape().Contains(380, 550), wxInRegion);
    EXPECT_EQ(layout.shape().Contains(740, 300), wxOutRegion);

    // The disc keeps its size where its width overflows.
    layout.fitToWindow({3840, 2160});
    EXPECT_EQ(layout.shape().Contains(3264 + 420, 1511 + 216), wxInRegion);
    EXPECT_EQ(layout.shape().Contains(3264 + 440, 1511 + 216), wxOutRegion);
}

TEST_F(Gauges, SurviveAnyRoom)
{
    wxBitmap bitmap(200, 200);
    wxMemoryDC dc(bitmap);
    compareLaps();
    for (const eOverlayKind kind : {eOverlayKind::Track, eOverlayKind::Simple}) {
        eOverlayLayout layout(kind);
        for (const int size : {0, 1, 5, 40, 100, 200}) {
            layout.fitToWindow({size, size});
            layout.drawGauges(dc, {at(1), at(51)});
            // A window lower than a text box shows no text box rather than a part of one; the disc and the map,
            // which write nothing, may still find room. A square window of 40 holds a text box in the bands around
            // its picture.
            if (size <= 5)
                EXPECT_TRUE(layout.shape().IsEmpty()) << size;
            else if (size >= 100)
                EXPECT_FALSE(layout.shape().IsEmpty()) << size;
        }
    }
}

/// The layout keeps what does not move as a picture; with it, each picture must be the one that every gauge drawn in
/// turn gives, whatever changed since the picture was made.
TEST(OverlayLayout, KeepsWhatDoesNotMoveAsAFreshDrawWouldPaintIt)
{
    const eGaugeChannels channels;
    const auto pictureOf = [](wxSize window, const std::function<void(wxDC&)>& paint) {
        wxBitmap bitmap(window, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            paint(dc);
        }
        return bitmap.ConvertToImage();
    };
    for (const eOverlayKind kind : {eOverlayKind::Track, eOverlayKind::Simple}) {
        // One layout lives through every change, as the overlay's does; it is fitted again only for a new size.
        eOverlayLayout kept(kind);
        int moment = 10 * kTicksPerSecond;
        for (const int dpi : {96, 144}) {
            useTextScale(dpi);
            for (const wxSize window : {wxSize(1280, 720), wxSize(500, 281), wxSize(1920, 1080)}) {
                kept.fitToWindow(window);
                for (const bool comparing : {false, true}) {
                    if (comparing)
                        theLogStore.compareLaps(0, 1, eXAxisMode::Time, false, eSpeedSource::Ecu);
                    else
                        theLogStore.endLapComparison();
                    for (const bool dark : {true, false, true}) {
                        setColourScheme(dark);
                        moment += 777;
                        const eCursorTicks ticks{moment, moment + 3000};
                        eOverlayLayout fresh(kind);
                        fresh.fitToWindow(window);
                        const wxImage expected = pictureOf(window, [&](wxDC& dc) {
                            for (const auto& entry : fresh.entries())
                                entry.gauge->draw(dc, ticks);
                        });
                        const wxImage drawn = pictureOf(window, [&](wxDC& dc) { kept.drawGauges(dc, ticks); });
                        EXPECT_TRUE(haveSamePixels(drawn, expected))
                            << theOverlayLayoutNames[static_cast<int>(kind)] << " in " << window.x << " x " << window.y
                            << " at " << dpi << " dpi, " << (dark ? "dark" : "light")
                            << (comparing ? ", comparing" : "");
                    }
                }
            }
        }
    }
    setColourScheme(true);
    theLogStore.endLapComparison();
}

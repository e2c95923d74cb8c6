#include "Engine/Base/Options.h"
#include "Engine/Laps/LapRefresh.h"
#include "Engine/Laps/LogOrder.h"
#include "Engine/Laps/SatelliteTracksManager.h"
#include "Engine/Map/WizardLap.h"
#include "Engine/Project/LapChoice.h"
#include "MapFixture.h"
#include "Platform/Paths.h"
#include "Support/Gui/RecordingDC.h"
#include "Support/TestChannels.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Properties/PropertyGrid.h"
#include "UI/Theme/Scale.h"
#include "UI/Track/RefTrackWizard.h"

#include <set>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using TrackMap = MapFixture;

constexpr eRgb kBackground{25, 25, 25};
constexpr eRgb kCursor{227, 43, 156};
constexpr eRgb kBaseLap{235, 0, 0};
constexpr eRgb kComparedLap{221, 221, 221};
constexpr const char* kNoUsableLap = "At least one full lap with GPS data is needed to generate reference track.";

void setRow(wxDialog& wizard, int row, const wxVariant& value)
{
    ePropertyGrid& grid = dynamic_cast<eRefTrackWizard&>(wizard).grid();
    grid.ChangePropertyValue(grid.rows()[row]->gridProperty, value);
}

TEST_F(TrackMap, DrawsSegmentsByTypeAndMarksTheSelection)
{
    const eTrackSegment straight;
    const eTrackSegment left{.type = eSegmentType::TurnLeft};
    EXPECT_TRUE(showsAt(150, segmentTypeColour(straight)));
    EXPECT_TRUE(showsAt(340, segmentTypeColour(left)));

    eTrackShape shape = theReferenceTrack;
    shape.splitSegment(1);
    theReferenceTrack.setShape(shape);
    theSelectedSegment = 0;
    theReferenceTrack.selectedSector = 0;
    refreshTrackWindow();
    EXPECT_TRUE(showsAt(150, segmentTypeColourLight(straight)));
    EXPECT_TRUE(showsAt(420, segmentTypeColourDark(left)));
    EXPECT_TRUE(shows(canvas, pixelAt(canvas, 150) + wxPoint(0, 9), eReferenceTrack::paletteColour(0)));
    EXPECT_FALSE(shows(canvas, pixelAt(canvas, 600) + wxPoint(0, 9), eReferenceTrack::paletteColour(0)));
}

TEST_F(TrackMap, TheTrackLengthStandsAboveTheTrackAndItsStartAtEveryTextScale)
{
    // Panes side by side, in a frame of a desktop's height and of a low one.
    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        eTrackWindow& scaled = host.add<eTrackWindow>("Track");
        for (const int height : {600, 300}) {
            host.frame().SetClientSize(1000, height);
            pumpEvents();
            eMapCanvas& on = scaled.canvas();
            ASSERT_TRUE(on.showsTrack());
            // The toolkit takes up a new text scale in its own time: the map is fitted and drawn again at the one that
            // the measures below see.
            on.centreOnTrack();
            const wxSize size(on.view().width, on.view().height);
            wxBitmap drawn(size, 24);
            wxBitmap hintAlone(size, 24);
            int band = 0;
            {
                wxMemoryDC dc(drawn);
                on.paint(dc);
                wxMemoryDC alone(hintAlone);
                alone.SetBackground(kTrackBackground());
                alone.Clear();
                drawHint(alone, trackLengthText(alone, on.view()), size.x);
                band = hintBandHeight(alone, trackLengthText(alone, on.view()), size.x);
            }
            ASSERT_GT(band, 0);
            ASSERT_LT(band, size.y);
            // The band of the text holds nothing but the text.
            const wxImage got = drawn.ConvertToImage().GetSubImage({0, 0, size.x, band});
            const wxImage wanted = hintAlone.ConvertToImage().GetSubImage({0, 0, size.x, band});
            int differing = 0;
            for (int y = 0; y < band; ++y) {
                for (int x = 0; x < size.x; ++x) {
                    differing += got.GetRed(x, y) != wanted.GetRed(x, y) ||
                                 got.GetGreen(x, y) != wanted.GetGreen(x, y) ||
                                 got.GetBlue(x, y) != wanted.GetBlue(x, y);
                }
            }
            EXPECT_EQ(differing, 0) << dpi << " dpi in " << size.x << "x" << size.y;
            // Below it, the track fills a good share of the room's height or of the width.
            wxRect track(pixelAt(on, 0), wxSize(1, 1));
            for (double metres = 0; metres < routeLength(drive.route); metres += 2)
                track.Union(wxRect(pixelAt(on, metres), wxSize(1, 1)));
            EXPECT_TRUE(track.height >= (size.y - band) / 2 || track.width >= size.x * 4 / 5)
                << dpi << " dpi in " << size.x << "x" << size.y << ": " << track.width << "x" << track.height;
            EXPECT_LT(track.GetBottom(), size.y) << dpi << " dpi in " << size.x << "x" << size.y;
        }
    }
    useTextScale(96);
}

/// Without a reference track, the hint that asks for one wrapped over the logged traces in a narrow pane, and at
/// 150 % text in a pane 240 pixels wide took more than half its height and covered them. The hint keeps every word
/// within the pane, in a smaller text where its own would leave the traces too little room, and the traces stand
/// below it.
TEST_F(TrackMap, TheHintStandsAboveTheTracesAtEveryTextScale)
{
    load(eProjectType::Circuit, {.route = figureOfEightRoute()});
    refreshTrackWindow();
    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        eTrackWindow& scaled = host.add<eTrackWindow>("Track");
        for (const wxSize client :
             {wxSize(1000, 600), wxSize(300, 600), wxSize(300, 900), wxSize(240, 300), wxSize(240, 400)}) {
            host.frame().SetClientSize(client);
            pumpEvents();
            eMapCanvas& on = scaled.canvas();
            // The canvas reaches the frame's corner once the toolkit has laid the pane out anew.
            ASSERT_TRUE(waitUntil([&] {
                pumpEvents();
                const wxSize canvas = on.GetClientSize();
                return host.frame().ScreenToClient(on.ClientToScreen(wxPoint(canvas.x, canvas.y))) ==
                           wxPoint(client.x, client.y) &&
                       canvas == wxSize(on.view().width, on.view().height);
            }));
            ASSERT_FALSE(on.showsTrack());
            on.centreOnTrack();
            const wxSize size(on.view().width, on.view().height);
            const std::string where =
                std::to_string(dpi) + " dpi in " + std::to_string(size.x) + "x" + std::to_string(size.y);
            wxBitmap drawn(size, 24);
            {
                wxMemoryDC dc(drawn);
                on.paint(dc);
            }
            // The hint is the only thing drawn in the text's colour.
            const wxImage picture = drawn.ConvertToImage();
            const eRgb text = kTextColour.rgb();
            wxRect hint;
            for (int y = 0; y < size.y; ++y) {
                for (int x = 0; x < size.x; ++x) {
                    if (eRgb{picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)} == text)
                        hint = hint.IsEmpty() ? wxRect(x, y, 1, 1) : hint.Union(wxRect(x, y, 1, 1));
                }
            }
            ASSERT_FALSE(hint.IsEmpty()) << where;
            EXPECT_LT(hint.GetRight(), size.x - 1) << where << ": a word runs out of the pane";

            wxRect traces(pixelAt(on, 0), wxSize(1, 1));
            for (double metres = 0; metres < routeLength(drive.route); metres += 2)
                traces.Union(wxRect(pixelAt(on, metres), wxSize(1, 1)));
            EXPECT_LT(traces.GetBottom(), size.y) << where;
            // At 200 % text a pane 240 pixels wide is narrower than a readable hint.
            if (dpi < 192 || size.x >= 300) {
                EXPECT_FALSE(hint.Intersects(traces)) << where << ": the hint covers the traces";
                EXPECT_GE(traces.height, size.y / 3) << where;
            }
            if (client == wxSize(240, 300))
                saveScreenshot(scaled, "map-hint-narrow-" + std::to_string(dpi * 100 / 96));
        }
    }
    useTextScale(96);
}

/// At 200 % text a narrow map wrote "2765 m" and left out "Track length:" although the pane had the height for a
/// second line. The text stands on one line where it fits; in a narrower pane "Track length:" stands above the length
/// where the track keeps its size below two lines, and only in a low pane is the length alone; a number is never
/// parted from its unit.
TEST_F(TrackMap, TheTrackLengthTakesASecondLineWhereThePaneIsHighEnough)
{
    const int metres = static_cast<int>(theReferenceTrack.length());
    const wxString whole = wxString::Format("Track length: %d m", metres);
    const wxString value = wxString::Format("%d m", metres);
    const wxString twoLines = "Track length:\n" + value;
    for (const int dpi : {96, 144, 192}) {
        useTextScale(dpi);
        std::set<wxString> shown;
        for (const int height : {800, 70}) {
            for (const int width : {1000, 420, 330, 280, 240, 200, 160, 120, 90, 60}) {
                eMapView view = canvas.view();
                view.width = width;
                view.height = height;
                eRecordingDC dc({width, height});
                dc.SetFont(wxFontInfo(12).Bold());
                const int room = width - 2 * scaledX(10);
                const bool wholeFits = dc.GetTextExtent(whole).x <= room;
                const bool linesFit = dc.GetTextExtent("Track length:").x <= room;
                drawReferenceTrack(dc, view);
                // A text of two lines is seen whole, and as each of its lines.
                wxString text;
                for (const eDrawnText& drawn : dc.drawnTexts()) {
                    if (drawn.text.Contains(" m") || drawn.text.StartsWith("Track length")) {
                        text = drawn.text.length() > text.length() ? drawn.text : text;
                        EXPECT_LE(drawn.rect.GetRight(), width) << drawn.text << " at " << dpi << " dpi in " << width;
                    }
                }
                const std::string where =
                    std::to_string(dpi) + " dpi in " + std::to_string(width) + " x " + std::to_string(height);
                EXPECT_TRUE(text.empty() || text == whole || text == twoLines || text == value)
                    << text << ", " << where;
                if (wholeFits)
                    EXPECT_EQ(text, whole) << where;
                else if (linesFit && height == 800)
                    EXPECT_EQ(text, twoLines) << where;
                else if (height == 70)
                    EXPECT_NE(text, twoLines) << where;
                shown.insert(text);
            }
        }
        // The sizes run from room for the whole text to room for nothing.
        EXPECT_THAT(shown, testing::UnorderedElementsAre(whole, twoLines, value, wxString())) << dpi << " dpi";
    }
    useTextScale(96);
}

TEST_F(TrackMap, FollowsTheCursorAndShowsBothLapsAfterTheSameTime)
{
    eGraphLogWindow& graph = host.add<eGraphLogWindow>("GraphLog");
    for (const int seconds : {5, 30}) {
        graph.setCursorPosition(theLogStore.laps[1].startTick + seconds * kTicksPerSecond);
        host.beat();
        EXPECT_TRUE(showsAt(seconds * drive.speed, kCursor));
    }
    EXPECT_FALSE(showsAt(100, kCursor));

    addDrive({.speed = 10});
    theLogStore.xAxisMode = eXAxisMode::Distance;
    toggleLapRole(0, eLapRole::Base);
    toggleLapRole(3, eLapRole::Compared);
    pumpEvents();
    graph.setCursorPosition(2400);
    host.beat();
    EXPECT_TRUE(showsAt(240, kBaseLap));
    EXPECT_TRUE(showsAt(120, kComparedLap));
    saveScreenshot(map, "map-comparison");

    chooseFromContextMenu(canvas, {200, 20}, "Down Return");
    EXPECT_TRUE(toolsOf(map, eTrackWindow::kHideTrackId).GetToolState(eTrackWindow::kHideTrackId));
    ASSERT_FALSE(canvas.showsTrack());
    EXPECT_TRUE(showsAt(120, kComparedLap));
    EXPECT_TRUE(showsAt(600, kBaseLap)) << "the base lap's line";
}

TEST_F(TrackMap, ASlowerLapDrivesOnAfterTheBaseLapHasEnded)
{
    eGraphLogWindow& graph = host.add<eGraphLogWindow>("GraphLog");
    addDrive({.speed = 10});
    theLogStore.xAxisMode = eXAxisMode::Time;
    toggleLapRole(0, eLapRole::Base);
    toggleLapRole(3, eLapRole::Compared);
    pumpEvents();
    for (const int seconds : {55, 65}) {
        ASSERT_GT(seconds * kTicksPerSecond, theLogStore.laps[0].duration());
        graph.setCursorPosition(seconds * kTicksPerSecond);
        host.beat();
        EXPECT_TRUE(showsAt(seconds * 10, kComparedLap));
    }
}

TEST_F(TrackMap, TracesBreakAtDropoutsAndBetweenLogs)
{
    load(eProjectType::Circuit, {.laps = 1, .isBlind = [](double seconds) { return seconds > 33 && seconds < 38; }});
    addDrive({.laps = 1});
    const std::vector<eGpsTrace> traces = readGpsTraces();
    ASSERT_EQ(traces.size(), 3U);
    EXPECT_NEAR(traces[0].points.back().distanceTo(traces[1].points.front()), 160, 15) << "Mercator metres";
}

TEST_F(TrackMap, TracesShowTheQualityOfTheFix)
{
    load(eProjectType::Circuit, {.laps = 1, .lead = 1});
    fillChannelWith("gps.status", 10, [](double seconds) { return seconds < 10 ? 7 : seconds < 30 ? 1 : 4; });
    theBroadcast.send(eChange::Store);
    pumpEvents();
    EXPECT_TRUE(showsAt(100, {16, 128, 16}));
    EXPECT_TRUE(showsAt(250, {255, 0, 0}));
    EXPECT_TRUE(showsAt(700, {94, 168, 17}));
    const std::vector<eGpsTrace> traces = readGpsTraces();
    ASSERT_EQ(traces.size(), 3U);
    EXPECT_EQ(traces[0].points.back(), traces[1].points.front());
}

TEST_F(TrackMap, SaysWhatIsMissingForAReferenceTrack)
{
    EXPECT_EQ(mapHint(), "");
    theReferenceTrack.clear();
    EXPECT_EQ(mapHint(), "Please use Reference track wizard to generate reference lap");
    EXPECT_EQ(mapHint(true), mapHint());

    load(eProjectType::Circuit, {.firstCount = -1});
    EXPECT_EQ(mapHint(), "Please use Lap Editor(F5) to generate laps");
    EXPECT_EQ(mapHint(true), "") << "the lap editor does not send the user to itself";
    declareDriveChannels();
    EXPECT_EQ(mapHint(), "");
    addSpeedLog(10, 10, [](double) { return 5; });
    EXPECT_EQ(mapHint(), "No GPS data available");
    EXPECT_TRUE(shows(canvas, {300, 300}, {64, 64, 64}));

    // A stage without lines is one lap of the whole log, but its start and finish are still to be set.
    load(eProjectType::Rally, {.route = {{300, 0}, leftTurn(60, 90), {200, 0}}, .laps = 1});
    ASSERT_EQ(theLogStore.lapCount(), 1);
    EXPECT_EQ(mapHint(), "Please use Lap Editor(F5) to generate laps");
    EXPECT_EQ(proposeWizardLap(), 0);
}

TEST_F(TrackMap, ALineToAFarPointKeepsItsDirection)
{
    wxBitmap bitmap(100, 100, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(*wxWHITE, 3));
        const std::vector<ePlanePoint> line{{-1e9, -1e9}, {0, 0}, {1e9, 0}};
        drawPlaneLine(dc, line, {.span = 100, .width = 100, .height = 100});
    }
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_EQ(image.GetRed(10, 90), 255);
    EXPECT_EQ(image.GetRed(90, 50), 255);
    EXPECT_EQ(image.GetRed(10, 50), 0);
}

TEST_F(TrackMap, PutsTheSatellitePictureUnderTheTraces)
{
    // The picture's middle is the start of the route, and its north-east quarter is blue.
    wxImage picture(64, 64);
    picture.SetRGB({0, 0, 64, 64}, 90, 60, 30);
    picture.SetRGB({32, 0, 32, 32}, 0, 0, 200);
    sandbox().write("data/Resources/Satellite/Tracks.xml", R"(<tracks>
        <track name="Ring" image="Ring.png" west="9.996" south="49.998" east="10.004" north="50.002"/></tracks>)");
    picture.SaveFile(sandbox().path("data/Resources/Satellite/Ring.png"));
    const wxString data = dataPath();
    setDataPath(sandbox().path("data"));
    theSatelliteTracksManager.init();
    setDataPath(data);

    useTool(eTrackWindow::kHideTrackId);
    const wxPoint start = pixelAt(canvas, 0);
    EXPECT_TRUE(shows(canvas, start + wxPoint(30, -30), kBackground));
    theSatelliteTracksManager.findAndSetTrack(0);
    host.beat();
    EXPECT_TRUE(shows(canvas, start + wxPoint(30, -30), {0, 0, 200}));
    EXPECT_TRUE(shows(canvas, start + wxPoint(30, 30), {90, 60, 30}));
    EXPECT_TRUE(shows(canvas, start + wxPoint(-30, -30), {90, 60, 30}));
    EXPECT_TRUE(shows(canvas, pixelAt(canvas, 299) + wxPoint(0, -30), kBackground)) << "east of the picture";
    saveScreenshot(map, "map-satellite");
}

TEST_F(TrackMap, PansAndZoomsWithMouseAndKeys)
{
    const wxPoint place = pixelAt(canvas, 250);
    clickAt(canvas, place, 4, 5);
    EXPECT_NEAR(canvas.view().zoom, 1.95, 1e-9);
    EXPECT_NEAR(pixelAt(canvas, 250).x, place.x, 2);

    const ePlanePoint offset = canvas.view().offset;
    dragMouse(canvas, {400, 200}, {440, 200});
    dragMouse(canvas, {400, 200}, {420, 200}, 2);
    pressKeys("Left Left Right");
    EXPECT_DOUBLE_EQ(canvas.view().offset.x, offset.x + 70);
    pressKeys("ctrl+Up ctrl+Up ctrl+Down");
    refreshAllViews();
    pumpEvents();
    EXPECT_NEAR(canvas.view().zoom, 2.15, 1e-9);

    useTool(eTrackWindow::kCentreOnTrackId);
    EXPECT_EQ(pixelAt(canvas, 250), place);
}

TEST_F(TrackMap, SaveClearAndOpenGiveTheIdenticalTrack)
{
    const eLapState before;
    wxString path = sandbox().path("ring.vdxreftrack");
    setFileChooser([&](eFileRequest&) { return std::vector{path}; });
    std::vector<wxString> remembered;
    theOptions.saver = [&] { remembered.push_back(theOptions.referenceTrackName.AfterLast('/')); };
    useTool(eTrackWindow::kSaveTrackId);
    useTool(eTrackWindow::kClearTrackId);
    EXPECT_EQ(eLapState(), before) << "the answer was no";

    sandbox().user.answers = {wxYES};
    useTool(eTrackWindow::kClearTrackId);
    EXPECT_FALSE(theLapTable.hasSectionTimes());
    EXPECT_FALSE(toolsOf(map, eTrackWindow::kHideTrackId).GetToolEnabled(eTrackWindow::kHideTrackId));
    useTool(eTrackWindow::kEditTrackId);
    EXPECT_EQ(sandbox().user.messages.back(), "Please use reference track wizard first!");

    useTool(eTrackWindow::kOpenTrackId);
    EXPECT_EQ(eLapState(), before);
    EXPECT_TRUE(showsAt(150, segmentTypeColour({})));

    path = sandbox().write("bad.vdxreftrack", "nonsense");
    useTool(eTrackWindow::kOpenTrackId);
    EXPECT_THAT(sandbox().user.messages.back(), HasSubstr("could not be read"));
    EXPECT_EQ(eLapState(), before);

    path = sandbox().path("no such folder/ring.vdxreftrack");
    useTool(eTrackWindow::kSaveTrackId);
    EXPECT_THAT(sandbox().user.messages.back(), HasSubstr("could not be saved"));
    EXPECT_THAT(remembered, ElementsAre("ring.vdxreftrack", "", "ring.vdxreftrack"));
}

TEST_F(TrackMap, OutlivesItsLogs)
{
    host.add<eGraphLogWindow>("GraphLog").setCursorPosition(5000);
    useTool(eTrackWindow::kHideTrackId);
    host.beat();
    removeLogWithLaps(0);
    host.beat();
    EXPECT_TRUE(shows(canvas, {100, 200}, {64, 64, 64}));
    useTool(eTrackWindow::kWizardId);
    EXPECT_THAT(sandbox().user.messages, ElementsAre("Load the log file to generate a reference track."));
}

TEST_F(TrackMap, TheWizardPreviewsAndOnlyOkKeepsIt)
{
    eTrackShape edited = theReferenceTrack;
    edited.splitSegment(0);
    theReferenceTrack.setShape(edited);
    theExcludedRanges.excludeLap(2);
    theLapTable.rebuildSectionTimes();
    const eLapState before;

    for (const int button : {wxID_CANCEL, wxID_OK}) {
        onNextDialog([&](wxDialog& wizard) {
            EXPECT_EQ(theReferenceTrack.segmentCount(), 4);
            setRow(wizard, 0, 2L);
            setRow(wizard, 1, 1.5);
            EXPECT_TRUE(showsAt(380, segmentTypeColour({}))) << "the turns pull 0.8 g";
            pressButton(wizard, button);
        });
        useTool(eTrackWindow::kWizardId);
        EXPECT_EQ(eLapState() == before, button == wxID_CANCEL);
    }
    EXPECT_EQ(theReferenceTrack.segmentCount(), 1);
    EXPECT_EQ(theReferenceTrack.wizardLap, 2);
    EXPECT_EQ(theReferenceTrack.rules.lateralG, 1.5F);
    EXPECT_FALSE(theExcludedRanges.contains(2));
}

TEST_F(TrackMap, TheWizardCountsLapsAsTheyAreShownAndExplainsAFailure)
{
    load(eProjectType::Circuit, {.firstCount = 10});
    const int first = theLapTable.firstLapNumber();
    ASSERT_GE(first, 10);
    theExcludedRanges.excludeLap(0);
    theExcludedRanges.excludeLap(2);
    for (const auto& [stored, proposed] : {std::pair{1, 2 + first}, {first + 3, first + 3}, {first + 4, first + 2}}) {
        theReferenceTrack.wizardLap = stored;
        EXPECT_EQ(proposeWizardLap(), proposed);
    }

    load(eProjectType::Rally, {});
    EXPECT_EQ(proposeWizardLap(), 0);

    for (const eDrive& unusable : {eDrive{.firstCount = -1}, eDrive{.isBlind = [](double) { return true; }}}) {
        load(eProjectType::Circuit, unusable);
        useTool(eTrackWindow::kWizardId);
    }
    EXPECT_THAT(sandbox().user.messages, ElementsAre(kNoUsableLap, kNoUsableLap));
}

}  // namespace

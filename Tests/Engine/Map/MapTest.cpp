#include "Engine/Laps/LapTesting.h"

#include "Engine/Laps/SatelliteTracksManager.h"
#include "Engine/Map/MapView.h"
#include "Platform/Paths.h"

using namespace std::string_view_literals;

TEST(Projection, MercatorThereAndBack)
{
    const ePlanePoint point = latLonToMercator(100'000'000, 500'000'000);
    EXPECT_NEAR(point.x, 1113194.908, 0.001);
    EXPECT_NEAR(point.y, 6446275.840, 0.001);
    EXPECT_EQ(latLonToMercator(1'800'000'000, 0).x, 20037508.34);
    EXPECT_EQ(mercatorToLatLon({20037508.34, 0}), (eGpsPoint{0, 1'800'000'000}));

    const eGpsPoint back = mercatorToLatLon(latLonToMercator(-585'000'123, -340'000'456));
    EXPECT_NEAR(back.longitude, -585'000'123, 1);
    EXPECT_NEAR(back.latitude, -340'000'456, 1);
}

TEST(Projection, TheLocalPlaneIsInTrueMetresEastAndNorth)
{
    const ePlanePoint point = eLocalFrame({600'000'000, -100'000'000}).toLocal(eGpsPoint{600'010'000, -99'990'000});
    EXPECT_NEAR(point.x, 55.597, 0.01);
    EXPECT_NEAR(point.y, 111.195, 0.01);
}

TEST(Projection, PlaneAndScreen)
{
    const ePlaneView view = {
        .centre = {50, 70}, .offset = {10, 20}, .span = 400, .zoom = 2, .width = 200, .height = 101};
    EXPECT_EQ(planeToScreen({50, 70}, view), (ePixelPoint{110, 31}));
    EXPECT_EQ(planeToScreen({55.9, 75.9}, view), (ePixelPoint{115, 26}));
    EXPECT_EQ(screenToPlane({115, 25}, view), (ePlanePoint{55, 75}));
    EXPECT_TRUE(screenToPlane({3, 4}, {}).isFinite());
    EXPECT_EQ(planeToScreen({}, {.width = 10, .height = 10}), (ePixelPoint{5, 5}));
}

TEST(Projection, VectorHelpers)
{
    EXPECT_EQ(scaleVectorToLength(3, 4, 10), (ePixelPoint{6, 8}));
    EXPECT_EQ(scaleVectorToLength(-300'000, 400'000, 11), (ePixelPoint{-6, 8}));
    EXPECT_EQ(scaleVectorToLength(0, 0, 10), ePixelPoint());
    EXPECT_EQ(perpendicularOffsetPoint({10, 0}, {}, 2, 1), (ePlanePoint{10, -2}));
    EXPECT_EQ(perpendicularOffsetPoint({10, 0}, {}, 2, -1), (ePlanePoint{10, 2}));
    EXPECT_EQ(perpendicularOffsetPoint({0, -10}, {}, 2, 1), (ePlanePoint{-2, -10}));
    EXPECT_EQ(perpendicularOffsetPoint({1, 1}, {1, 1}, 2, 1), (ePlanePoint{1, 1}));
}

TEST(MapView, FitsTheTrackWhateverItsDropouts)
{
    startProject();
    addDrive({});
    theReferenceTrack.ensureForLaps();
    std::vector<eTrackPoint> points = theReferenceTrack.points();
    points[0] = points[20] = {};
    theReferenceTrack.setShape(
        *eTrackShape::make(points, theReferenceTrack.segments(), theReferenceTrack.sectorEnds()));

    eMapView map;
    map.width = 800;
    map.height = 600;
    map.fitToTrack(20);
    EXPECT_NEAR(map.localBounds().width(), 400, 1);
    EXPECT_EQ(map.zoom, 0.95);
    map.height = 140;
    map.fitToTrack(20);
    EXPECT_NEAR(map.zoom, 94.0 * 400 / (100 * 800), 0.005);
    EXPECT_EQ(map.fitZoom, map.zoom);
    map.height = 1;
    map.fitToTrack(20);
    EXPECT_GT(map.zoom, 0);
}

TEST(MapView, BoundsTheLoggedPositionsAndZoomsAboutAPixel)
{
    startProject();
    eMapView map;
    EXPECT_FALSE(map.computeGpsBounds());
    addDrive({.origin = {600'000'000, 100'000'000},
              .isBlind = [](double seconds) { return seconds > 8 && seconds < 9; },
              .swerve = [](double seconds) { return seconds < 2     ? 900
                                                    : seconds > 100 ? 50
                                                                    : 0; }});
    fillChannelWith("gps.status", 10, [](double seconds) { return seconds >= 2 && seconds < 20 ? 3 : 2; });
    ASSERT_TRUE(map.computeGpsBounds(1));
    EXPECT_NEAR(map.gpsBounds().height(), 2 * 100, 2) << "Mercator doubles lengths at 60 degrees";
    EXPECT_FALSE(map.computeGpsBounds(2)) << "it never has a good fix";
    ASSERT_TRUE(map.computeGpsBounds());
    EXPECT_NEAR(map.gpsBounds().height(), 2 * 150, 2);

    map.width = 801;
    map.height = 601;
    map.offset = {30, -40};
    const ePlanePoint point = map.screenToMercator({700, map.height - 100});
    const ePlanePoint correction = map.screenDeltaToPlane({700, 100}, 0.5);
    map.offset = {map.offset.x - correction.x, map.offset.y + correction.y};
    map.zoom += 0.5;
    EXPECT_NEAR(map.mercatorToScreen(point).x, 700, 1);
    EXPECT_NEAR(map.mercatorToScreen(point).y, 100, 1);
}

TEST(SatelliteTracks, ChoosesTheCircuitThatHoldsMostOfTheLog)
{
    theSatelliteTracksManager.init();
    EXPECT_TRUE(theSatelliteTracksManager.tracks().empty());

    const wxString picture = sandbox().write("data/Resources/Satellite/Ring.png",
                                             "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\0\0\0\0\x3a\x7e\x9b"
                                             "\x55\0\0\0\nIDAT\x78\x9c\x63\x60\0\0\0\x02"
                                             "\0\x01\x48\xaf\xa4\x71\0\0\0\0IEND\xae\x42\x60\x82"sv);
    sandbox().write("data/Resources/Satellite/Tracks.xml", R"(<tracks>
        <track name="No picture" image="Gone.png" west="9" south="49" east="11" north="51"/>
        <track name="Paddock" image="Ring.png" west="9.99" south="49.99" east="10.001" north="50.01"/>
        <track name="Ring" image="Ring.png" west="9.99" south="49.99" east="10.01" north="50.01"/>
        <track name="County" image="Ring.png" west="9" south="49" east="11" north="51"/>
        <track name="South" image="Ring.png" west="-59" south="-35" east="-58" north="-33"/></tracks>)");
    startProject();
    setDataPath(sandbox().path("data"));
    theSatelliteTracksManager.init();
    setDataPath(builtProgramFolder());

    const auto circuitFrom = [](int tick) {
        theSatelliteTracksManager.findAndSetTrack(tick);
        return theSatelliteTracksManager.currentTrack() ? theSatelliteTracksManager.currentTrack()->name : "none";
    };
    addDrive({.laps = 1, .origin = {-340'000'000, -585'000'000}});
    const int second = addDrive({});
    const int third = addDrive({.origin = {1'000'000, 1'000'000}});
    EXPECT_EQ(circuitFrom(third), "none");
    EXPECT_EQ(circuitFrom(second), "Ring");
    EXPECT_EQ(circuitFrom(0), "Ring");
    EXPECT_EQ(theSatelliteTracksManager.currentTrack()->imagePath, picture);
    EXPECT_TRUE(theSatelliteTracksManager.countdownDone());
    EXPECT_FALSE(theSatelliteTracksManager.countdownDone());
}

#include "Engine/Map/MapNavigation.h"

#include "Engine/Base/ProjectType.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Support/TestDrives.h"

#include <gtest/gtest.h>

namespace {

/// The stadium is 400 m wide and 100 m high.
eMapView viewOfStadium(int width, int height, bool withTrack = true)
{
    theDesktopType = eProjectType::Circuit;
    declareDriveChannels();
    addDrive({});
    if (withTrack)
        theReferenceTrack.ensureForLaps();
    eMapView view;
    view.width = width;
    view.height = height;
    view.computeGpsBounds();
    fitMap(view);
    return view;
}

TEST(MapNavigation, TheWheelKeepsThePlaceUnderTheMouseAndStopsAtItsLimits)
{
    eMapView view = viewOfStadium(800, 100);
    const ePixelPoint mouse{650, 20};
    const ePlanePoint place = screenToPlane(mouse, view.localView());
    for (const bool in : {true, false}) {
        for (int step = 0; step < 60; ++step)
            zoomMapAbout(view, mouse, in);
        EXPECT_EQ(view.zoom, in ? 10 : view.fitZoom);
        EXPECT_LT(screenToPlane(mouse, view.localView()).distanceTo(place), 0.01);
    }
}

TEST(MapNavigation, KeysZoomInSteps)
{
    const struct {
        double from;
        bool in;
        bool trackHidden;
        double to;
    } cases[] = {{9.9, true, false, 10.1},  {10.1, true, false, 10.1}, {1.4, false, false, 1.2},
                 {1.3, false, false, 0.95}, {1.3, false, true, 1.1},   {1.13, false, true, 1.13}};
    eMapView view = viewOfStadium(800, 600);
    for (const auto& [from, in, trackHidden, to] : cases) {
        view.zoom = from;
        view.offset = {30, 40};
        stepMapZoom(view, in, trackHidden);
        EXPECT_NEAR(view.zoom, to, 1e-9) << from;
        EXPECT_EQ(view.offset == ePlanePoint(), to == view.fitZoom) << from;
    }

    view.fitZoom = 0.001;
    view.zoom = 0.195;
    stepMapZoom(view, false, true);
    EXPECT_GT(view.zoom, 0);
}

TEST(MapNavigation, PanningEndsAtTheEdgesOfAShownTrack)
{
    eMapView view = viewOfStadium(800, 300);
    const auto panFar = [&](int dx, int dy, bool alongTrack) {
        for (int step = 0; step < 1000; ++step)
            panMap(view, dx, dy, alongTrack);
    };
    panFar(10, 10, true);
    EXPECT_EQ(view.offset, ePlanePoint());

    view.zoom = 4;
    const ePlaneBox& track = view.localBounds();
    panFar(-10, 10, true);
    EXPECT_LT(screenToPlane({800, 0}, view.localView()).distanceTo({track.maximum.x, 1.1 * track.maximum.y}), 2);
    panFar(10, -10, true);
    EXPECT_LT(screenToPlane({0, 300}, view.localView()).distanceTo(track.minimum), 2);

    view.offset = {};
    panFar(10, 10, false);
    EXPECT_EQ(view.offset, (ePlanePoint{10'000, -10'000}));
    bringTrackIntoView(view);
    EXPECT_EQ(view.offset, ePlanePoint());
    view.offset = {5, 5};
    bringTrackIntoView(view);
    EXPECT_EQ(view.offset, (ePlanePoint{5, 5})) << "the track covers the window";
}

TEST(MapNavigation, WithoutATrackAllPositionsFit)
{
    const eMapView view = viewOfStadium(2000, 40, false);
    EXPECT_NEAR(view.mercatorToScreen(view.gpsBounds().maximum).y, 1, 1);
    EXPECT_NEAR(view.mercatorToScreen(view.gpsBounds().minimum).y, 39, 1);
    EXPECT_LE(view.fitZoom, view.zoom);
}

}  // namespace

// A map on a desktop, over a log of three laps of the stadium.
#pragma once

#include "Engine/Base/ProjectType.h"
#include "Engine/Store/LogStore.h"
#include "Support/Engine/Printers.h"
#include "Support/Gui/PaneHost.h"
#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"
#include "Support/TestDrives.h"
#include "UI/Theme/Colours.h"
#include "UI/Track/MapCanvas.h"
#include "UI/Track/TrackPainting.h"
#include "UI/Track/TrackWindow.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/toolbar.h>

/// All that Cancel and revert must bring back.
struct eLapState {
    std::vector<eLogLap> laps = theLogStore.laps;
    eLapDetector lines = theLapDetector;
    eExcludedRanges exclusions = theExcludedRanges;
    eTrackShape track = theReferenceTrack;
    int wizardLap = theReferenceTrack.wizardLap;
    eTurnRules rules = theReferenceTrack.rules;
    int firstSectionTime = theLapTable.sectionDuration(0, 0);
    bool comparing = theLogStore.lapComparisonActive;

    bool operator==(const eLapState&) const = default;
};

class MapFixture : public testing::Test {
protected:
    MapFixture()
    {
        load(eProjectType::Circuit, {});
        theReferenceTrack.ensureForLaps();
        pumpEvents();
    }

    void load(eProjectType type, const eDrive& newDrive)
    {
        theDesktopType = type;
        declareDriveChannels();
        theReferenceTrack.clear();
        drive = newDrive;
        addDrive(drive);
        pumpEvents();
    }

    /// The bar that holds the tool.
    [[nodiscard]] static wxToolBar& toolsOf(const eTrackWindow& window, int id)
    {
        const std::vector<wxToolBar*> bars = findChildren<wxToolBar>(window);
        const auto holding = std::find_if(bars.begin(), bars.end(), [id](wxToolBar* bar) { return bar->FindById(id); });
        return holding == bars.end() ? *bars.front() : **holding;
    }

    void useTool(int id)
    {
        ASSERT_TRUE(toolsOf(map, id).GetToolEnabled(id));
        wxCommandEvent event(wxEVT_TOOL, id);
        toolsOf(map, id).ProcessWindowEvent(event);
        pumpEvents();
    }

    /// Of the place that many metres along the route.
    [[nodiscard]] wxPoint pixelAt(const eMapCanvas& on, double metres) const
    {
        const eMapView& view = on.view();
        const ePlanePoint place = drive.mercatorAt(metres);
        return toPoint(on.showsTrack() ? view.localToScreen(view.localFrame().toLocal(mercatorToLatLon(place)))
                                       : view.mercatorToScreen(place));
    }

    /// Whether the colour is within two pixels of the point.
    [[nodiscard]] static bool shows(eMapCanvas& on, wxPoint point, eRgb colour)
    {
        pumpEvents();
        wxBitmap bitmap(on.GetClientSize(), 24);
        {
            wxMemoryDC dc(bitmap);
            on.paint(dc);
        }
        const wxImage near = bitmap.ConvertToImage().GetSubImage(wxRect(point, point).Inflate(2));
        wxImageHistogram colours;
        near.ComputeHistogram(colours);
        return colours.count(wxImageHistogram::MakeKey(colour.red, colour.green, colour.blue)) > 0;
    }

    [[nodiscard]] bool showsAt(double metres, eRgb colour) { return shows(canvas, pixelAt(canvas, metres), colour); }

    eDrive drive;
    ePaneHost host;
    eTrackWindow& map = host.add<eTrackWindow>("Track");
    eMapCanvas& canvas = map.canvas();
};

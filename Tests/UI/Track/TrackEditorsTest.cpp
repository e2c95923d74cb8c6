#include "Engine/Project/LapChoice.h"
#include "MapFixture.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Track/LapEditor.h"
#include "UI/Track/TrackEditorDlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/tglbtn.h>

namespace {

using testing::ElementsAre;
using Handle = eStartLineEditor::Handle;

constexpr eRgb kCross{168, 30, 30};

void click(const wxWindow& control)
{
    clickAt(control, wxPoint() + control.GetSize() / 2);
}

void selectRow(const wxDialog& dialog, int list, int row)
{
    findChildren<wxListView>(dialog)[list]->Select(row);
    pumpEvents();
}

class Editors : public MapFixture {
protected:
    /// Leaves by `button` after the steps.
    void editLaps(eLapSplittingMethod method, int button, const std::function<void(wxDialog&)>& steps)
    {
        onNextDialog([&](wxDialog& dialog) {
            showAndWait(dialog);
            steps(dialog);
            EXPECT_TRUE(dialog.IsModal());
            pressButton(dialog, button);
        });
        eLapEditor(&host.frame(), method).ShowModal();
        pumpEvents();
    }

    static eMapCanvas& openStartEditor(wxDialog& dialog)
    {
        click(*dialog.FindWindow(eLapEditor::kStartPointId));
        eMapCanvas& embedded = *findChildren<eMapCanvas>(dialog)[0];
        EXPECT_TRUE(embedded.startEditor().isOpen());
        return embedded;
    }

    static void drag(eMapCanvas& on, Handle handle, wxPoint to)
    {
        dragMouse(on, toPoint(on.view().mercatorToScreen(on.startEditor().position(handle))), to);
    }

    /// How far along the route the car is at a tick.
    [[nodiscard]] double metresAt(int tick) const { return tick * drive.speed / kTicksPerSecond - drive.lead; }
};

TEST_F(Editors, ADraggedStartGivesLapsFromThereAndCtrlZRestoresThem)
{
    theExcludedRanges.excludeLap(1);
    const eLapState before;
    editLaps(eLapSplittingMethod::Gps, wxID_OK, [&](wxDialog& dialog) {
        eMapCanvas& embedded = openStartEditor(dialog);
        EXPECT_TRUE(findChildren<wxToggleButton>(dialog)[0]->GetValue());
        EXPECT_FALSE(dialog.FindWindow(eLapEditor::kRevertId)->IsEnabled());

        // The handle keeps its place on the ground.
        const ePlanePoint unmoved = embedded.view().offset;
        dragMouse(embedded, {300, 60}, {310, 90});
        EXPECT_EQ(embedded.view().offset, (unmoved + ePlanePoint{10, -30}));
        pressKeys("3");
        dragMouse(embedded, pixelAt(embedded, 0), pixelAt(embedded, 600));

        EXPECT_EQ(theLogStore.lapCount(), 2);
        EXPECT_NEAR(metresAt(theLogStore.laps[0].startTick), 600, 1.5);
        EXPECT_EQ(theLapDetector.lineWidth, 25);
        EXPECT_LT(mercatorOf(theReferenceTrack.points().front()).distanceTo(drive.mercatorAt(600)), 3);
        EXPECT_EQ(theExcludedRanges.count(), 0);
        EXPECT_EQ(findChildren<wxListView>(dialog)[0]->GetItemCount(), 2);
        EXPECT_TRUE(embedded.showsTrack());
        EXPECT_FALSE(findChildren<wxToggleButton>(dialog)[0]->GetValue());

        pressKeys("ctrl+z");
        EXPECT_EQ(eLapState(), before);
    });
    EXPECT_EQ(eLapState(), before);
}

TEST_F(Editors, ADropOffTheTrackShowsACrossAndIsNotKept)
{
    theLapDetector.startPoint = drive.mercatorAt(100);
    theLapDetector.detectLaps();
    theReferenceTrack.ensureForLaps();
    const eLapState before;
    editLaps(eLapSplittingMethod::Gps, wxID_OK, [&](wxDialog& dialog) {
        for (const wxString key : {"Escape", "Return", ""}) {
            eMapCanvas& embedded = openStartEditor(dialog);
            const wxPoint infield = (pixelAt(embedded, 150) + pixelAt(embedded, 600)) / 2;
            drag(embedded, Handle::Start, infield);
            EXPECT_TRUE(shows(embedded, infield, kCross));
            EXPECT_FALSE(theLapDetector.hasUserLapStarts());
            if (key.empty())
                break;
            pressKeys(key);
            EXPECT_EQ(eLapState(), before);
            EXPECT_EQ(embedded.showsTrack(), key == "Escape");
        }
    });
    EXPECT_EQ(eLapState(), before);
}

TEST_F(Editors, ATrackMadeAfterADropOffTheTrackIsShownAndKept)
{
    theReferenceTrack.clear();
    theLapTable.rebuildSectionTimes();
    editLaps(eLapSplittingMethod::Gps, wxID_OK, [&](wxDialog& dialog) {
        eMapCanvas& embedded = openStartEditor(dialog);
        drag(embedded, Handle::Start, (pixelAt(embedded, 100) + pixelAt(embedded, 600)) / 2);
        EXPECT_TRUE(embedded.startEditor().missedTrack());

        onNextDialog([&](wxDialog& wizard) {
            EXPECT_TRUE(embedded.showsTrack());
            pressButton(wizard, wxID_OK);
        });
        sendCommand(*findChildren<eTrackWindow>(dialog)[0], eTrackWindow::kWizardId);
    });
    EXPECT_EQ(theReferenceTrack.segmentCount(), 4);
    EXPECT_EQ(theLapDetector.startPoint, kNoLinePoint);
}

TEST_F(Editors, ALostMouseTakesBackTheDrag)
{
    const eLapState before;
    editLaps(eLapSplittingMethod::Gps, wxID_OK, [&](wxDialog& dialog) {
        eMapCanvas& embedded = openStartEditor(dialog);
        const auto send = [&](wxEventType type, double metres) {
            wxMouseEvent event(type);
            event.SetPosition(pixelAt(embedded, metres));
            embedded.ProcessWindowEvent(event);
        };
        send(wxEVT_LEFT_DOWN, 0);
        send(wxEVT_MOTION, 600);
        EXPECT_EQ(embedded.startEditor().grabbed(), Handle::Start);

        wxMouseCaptureLostEvent lost;
        embedded.ProcessWindowEvent(lost);
        send(wxEVT_LEFT_UP, 600);
        EXPECT_FALSE(embedded.startEditor().isOpen());
    });
    EXPECT_EQ(eLapState(), before);
}

TEST_F(Editors, CancelRestoresLapsLineTrackAndComparison)
{
    toggleLapRole(0, eLapRole::Base);
    toggleLapRole(1, eLapRole::Compared);
    const eLapState before;
    for (const int button : {wxID_CANCEL, wxID_OK}) {
        editLaps(eLapSplittingMethod::Gps, button, [&](wxDialog& dialog) {
            eMapCanvas& embedded = openStartEditor(dialog);
            EXPECT_FALSE(theLogStore.lapComparisonActive);
            drag(embedded, Handle::Start, pixelAt(embedded, 200));
        });
        EXPECT_EQ(eLapState() == before, button == wxID_CANCEL);
    }
    EXPECT_NEAR(metresAt(theLogStore.laps[0].startTick), 200, 1.5);
}

TEST_F(Editors, ARallyHasAFinishHandleToo)
{
    load(eProjectType::Rally, {.route = {{300, 0}, leftTurn(60, 90), {200, 0}}, .laps = 1});
    const eLapState before;
    editLaps(eLapSplittingMethod::Gps, wxID_OK, [&](wxDialog& dialog) {
        eMapCanvas& embedded = openStartEditor(dialog);
        drag(embedded, Handle::Start, pixelAt(embedded, 50));
        drag(embedded, Handle::Finish, pixelAt(embedded, 500));
        saveScreenshot(dialog, "map-rally-editor");
        EXPECT_EQ(theLogStore.lapCount(), 1);
        EXPECT_NEAR(metresAt(theLogStore.laps[0].startTick), 50, 2);
        EXPECT_NEAR(metresAt(theLogStore.laps[0].endTick), 500, 2);
        pressButton(dialog, eLapEditor::kRevertId);
    });
    EXPECT_EQ(eLapState(), before);
}

TEST_F(Editors, TheLapEditorCopesWithoutGps)
{
    declareDriveChannels();
    theReferenceTrack.clear();
    addSpeedLog(10, 10, [](double) { return 5; });
    editLaps(eLapSplittingMethod::Gps, wxID_OK, [&](wxDialog& dialog) {
        EXPECT_FALSE(dialog.FindWindow(eLapEditor::kStartPointId)->IsEnabled());
        const wxToolBar& tools = toolsOf(*findChildren<eTrackWindow>(dialog)[0], eTrackWindow::kSaveTrackId);
        EXPECT_FALSE(tools.GetToolEnabled(eTrackWindow::kSaveTrackId));
        EXPECT_TRUE(toolsOf(map, eTrackWindow::kSaveTrackId).GetToolEnabled(eTrackWindow::kSaveTrackId));
    });
}

TEST_F(Editors, LapStartsAreInsertedMovedAndDeletedAtTheCursor)
{
    load(eProjectType::Circuit, {});
    const eLapState before;
    const int second = before.laps[1].startTick;
    for (const int button : {wxID_CANCEL, wxID_OK}) {
        editLaps(eLapSplittingMethod::GraphLog, button, [&](wxDialog& dialog) {
            const auto useAt = [&](int tick, int id) {
                findChildren<eGraphLogWindow>(dialog)[0]->setCursorPosition(tick);
                pumpEvents();
                pressButton(dialog, id);
            };
            EXPECT_FALSE(dialog.FindWindow(eLapEditor::kDeleteStartId)->IsEnabled());
            useAt(second + 5000, eLapEditor::kInsertStartId);
            useAt(second + 6000, eLapEditor::kMoveStartId);
            EXPECT_EQ(findChildren<wxListView>(dialog)[0]->GetItemText(1, 3), "12.000");
            saveScreenshot(dialog, "lap-editor-graph-log");

            sandbox().user.messages.clear();
            useAt(second - 10, eLapEditor::kMoveStartId);
            EXPECT_EQ(sandbox().user.messages.size(), 1U) << "it would pass the lap before";
            selectRow(dialog, 0, 1);
            useAt(0, eLapEditor::kDeleteStartId);
        });
        EXPECT_EQ(eLapState() == before, button == wxID_CANCEL);
    }
    ASSERT_EQ(theLogStore.lapCount(), 3);
    EXPECT_EQ(theLogStore.laps[0].endTick, second + 6000);
    EXPECT_EQ(theLogStore.loadedFiles[0].lapSource, eLapSource::Edited);
}

TEST_F(Editors, TheTrackEditorChangesSegmentsAndSectorsOnlyWithOk)
{
    theExcludedRanges.excludeLap(1);
    const eLapState before;
    for (const int button : {wxID_CANCEL, wxID_OK}) {
        onNextDialog([&](wxDialog& dialog) {
            showAndWait(dialog);
            selectRow(dialog, 0, 2);
            pressButton(dialog, eTrackEditorDlg::kJoinId);
            selectRow(dialog, 0, 0);
            pressButton(dialog, eTrackEditorDlg::kSplitId);
            clickAt(*findChildren<wxCheckBox>(dialog)[0], {8, 10});
            findChildren<wxChoice>(dialog)[0]->SetFocus();
            pressKeys("Down");

            eMapCanvas& preview = *findChildren<eMapCanvas>(dialog)[0];
            EXPECT_TRUE(
                shows(preview, pixelAt(preview, 80), segmentTypeColourLight({.type = eSegmentType::TurnRight})));
            EXPECT_EQ(findChildren<wxListView>(dialog)[0]->GetItemText(0, 1), "Turn right");
            saveScreenshot(dialog, "track-editor");
            pressButton(dialog, button);
        });
        useTool(eTrackWindow::kEditTrackId);
        EXPECT_EQ(eLapState() == before, button == wxID_CANCEL);
        EXPECT_EQ(theSelectedSegment, -1);
    }
    std::vector<eSegmentType> types;
    for (const eTrackSegment& segment : theReferenceTrack.segments())
        types.push_back(segment.type);
    using enum eSegmentType;
    EXPECT_THAT(types, ElementsAre(TurnRight, Straight, TurnLeft, Straight));
    EXPECT_EQ(theReferenceTrack.sectorEndSegment(0), 0);
    EXPECT_NEAR(theLapTable.sectionDuration(0, 0), before.firstSectionTime / 2.0, 200);
}

}  // namespace

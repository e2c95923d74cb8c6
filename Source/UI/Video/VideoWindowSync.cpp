// Manual synchronisation: the user brings the picture and the cursor of an embedded graph to the same moment.

#include "Engine/Base/Saturate.h"
#include "Engine/Channels/Ticks.h"
#include "Engine/Graph/LapPass.h"
#include "Engine/Graph/Playback.h"
#include "Engine/Project/LapChoice.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Video/VideoFollower.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Theme/Scale.h"
#include "UI/Video/OffsetControls.h"
#include "UI/Video/VideoGraphTimeline.h"
#include "UI/Video/VideoPaneLayout.h"
#include "UI/Video/VideoPanel.h"
#include "UI/Video/VideoTimeline.h"
#include "UI/Video/VideoWindow.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace {

constexpr int kBorder = 5;
constexpr int kTimelineHeight = 100;
/// The picture's height from which the gauges show every value, at a text scale of 1.
constexpr int kLeastGaugePicture = 150;
/// Where the timeline gives way, it keeps its time strip and a band of the files over it.
constexpr int kTimeStripHeight = 20;
constexpr int kLeastFileBand = 24;

void stepSeconds(int seconds)
{
    theVideoFiles.stepTime(seconds * 1000);
    theVideoFiles.seekPending = true;
}

}  // namespace

void eVideoWindow::bindOffsetControls()
{
    const auto onButton = [this](int id, std::function<void()> action) {
        Bind(
            wxEVT_BUTTON, [action = std::move(action)](wxCommandEvent&) { action(); }, id);
    };
    onButton(eOffsetControls::kMinusSecondButton, [] { stepSeconds(-1); });
    onButton(eOffsetControls::kPlusSecondButton, [] { stepSeconds(1); });
    onButton(eOffsetControls::kNextFrameButton, [this] { m_main->stepFrame(); });
    onButton(eOffsetControls::kAcceptButton, [this] { acceptOffset(); });

    for (wxTextCtrl* field : m_offsetControls->fields()) {
        field->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
            if (applyTypedOffset())
                m_mainPanel->SetFocus();
        });
        field->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
            applyTypedOffset();
            event.Skip();
        });
    }
}

void eVideoWindow::onSynchronizeVideo()
{
    setPlaybackRunning(false);
    if (m_syncGraph)
        endManualSync();
    else
        beginManualSync();
}

void eVideoWindow::beginManualSync()
{
    leaveLapComparison();
    theVideoFiles.currentTime = theVideoFiles.getCurrentTime();
    theVideoFiles.manualSync = true;
    theVideoFiles.seekPending = true;

    m_syncGraph = new eVideoGraphTimeline(&contentParent());
    m_playerColumn->Add(m_syncGraph, barFlags());
    m_offsetControls->Show();
    toolBarWith(kSynchronizeTool).ToggleTool(kSynchronizeTool, true);
    Layout();
    arrange();
    m_syncGraph->graphWindow().setCursorPosition(theVideoFiles.currentTime / double{kMillisecondsPerTick});
    showOffset();
    m_timeline->Refresh();
}

void eVideoWindow::endManualSync()
{
    eVideoGraphTimeline* graph = std::exchange(m_syncGraph, nullptr);
    m_mainPanel->SetFocus();
    graph->Destroy();
    m_offsetControls->Hide();
    toolBarWith(kSynchronizeTool).ToggleTool(kSynchronizeTool, false);
    theVideoFiles.manualSync = false;
    theVideoFiles.seekPending = true;
    Layout();
    arrange();
    m_timeline->Refresh();
}

eVideoPaneSpace eVideoWindow::columnSpace() const
{
    const wxSize column = m_playerColumn->GetSize();
    eVideoPaneSpace space{.width = column.x,
                          .height = column.y,
                          .border = kBorder,
                          .timeline = kTimelineHeight,
                          .leastTimeline = scaledX(kTimeStripHeight) + scaledY(kLeastFileBand),
                          .controls = m_syncGraph ? m_offsetControls->GetSize().y + kBorder : 0,
                          .readablePicture = scaledY(kLeastGaugePicture),
                          .comparing = eLapComparison::current().active};
    if (m_syncGraph)
        space.graph = m_syncGraph->needs();
    return space;
}

int eVideoWindow::leastColumnHeight() const
{
    return m_syncGraph ? leastVideoPaneHeight(columnSpace()) : 0;
}

void eVideoWindow::arrange()
{
    // A pane too low for the synchronisation's least picture and graph scrolls below its caption. Laying that out
    // moves the column, which arranges the pane again: only a new least height needs it.
    if (const int least = leastColumnHeight(); std::exchange(m_leastColumnHeight, least) != least)
        followLeastContentHeight();
    const eVideoPaneSpace space = columnSpace();
    const bool comparing = space.comparing;
    const eVideoPaneLayout layout = layoutVideoPane(space);

    bool changed = m_timeline->Show(layout.timeline > 0);
    if (layout.timeline > 0 && m_timeline->GetMinSize().y != layout.timeline) {
        m_timeline->SetMinSize({kTimelineHeight, layout.timeline});
        changed = true;
    }
    m_comparedFits = !m_syncGraph || !comparing || layout.comparedPicture > 0;
    if (IsShownOnScreen() && m_comparisonPanel->Show(comparing && m_comparedFits)) {
        theVideoFiles.seekPending = true;
        changed = true;
    }
    const int orientation = layout.sideBySide ? wxHORIZONTAL : wxVERTICAL;
    if (m_pictures->GetOrientation() != orientation) {
        m_pictures->SetOrientation(orientation);
        changed = true;
    }
    const bool beside = m_syncGraph && layout.graphBeside;
    if (m_syncGraph) {
        wxSizer* home = beside ? m_pictureRow : m_playerColumn;
        if (m_syncGraph->GetContainingSizer() != home) {
            m_syncGraph->GetContainingSizer()->Detach(m_syncGraph);
            if (beside)
                m_pictureRow->Add(m_syncGraph, wxSizerFlags(1).Expand().Border(wxTOP | wxRIGHT | wxBOTTOM, kBorder));
            else
                m_playerColumn->Add(m_syncGraph, barFlags());
            changed = true;
        }
        changed = m_syncGraph->showHeights(layout.graphShown, layout.graphWhole) || changed;
    }
    // Beside the graph, the pictures keep the width of their shape; under it they take the pane's.
    const int pictureWidth = beside ? std::max(layout.pictureWidth - 2 * kBorder, 1) : 1;
    if (m_mainPanel->GetMinSize().x != pictureWidth) {
        m_mainPanel->SetMinSize({pictureWidth, 1});
        m_pictureRow->GetItem(m_pictures)->SetProportion(beside ? 0 : 1);
        changed = true;
    }
    if (changed)
        Layout();
}

bool eVideoWindow::handleSyncKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_LEFT || key == WXK_RIGHT || key == WXK_UP || key == WXK_DOWN) {
        m_syncGraph->graphWindow().onForwardedKey(event);
        return true;
    }
    if (theVideoFiles.empty() || event.HasModifiers())
        return false;
    if (key == 'W')
        m_main->stepFrame();
    else if (key == 'Q' || key == 'E')
        stepSeconds(key == 'Q' ? -1 : 1);
    else
        return false;
    return true;
}

void eVideoWindow::showOffset()
{
    m_offsetControls->Enable(!theVideoFiles.empty());
    if (!theVideoFiles.empty())
        m_offsetControls->showOffset(theVideoFiles.startForMatch(theVideoFiles.currentTime, m_syncGraph->cursorTick()));
}

bool eVideoWindow::applyTypedOffset()
{
    if (!m_syncGraph || theVideoFiles.empty())
        return false;
    const std::optional<int> offset = m_offsetControls->readOffset(theVideoFiles.getStartTime());
    if (!offset)
        return false;

    // The offset and the video's time add up to a constant, so the one follows from the other as the other from it.
    theVideoFiles.currentTime = theVideoFiles.startForMatch(*offset, m_syncGraph->cursorTick());
    theVideoFiles.seekPending = true;
    return true;
}

void eVideoWindow::acceptOffset()
{
    if (!theVideoFiles.empty())
        theVideoFiles.shiftAll(theVideoFiles.currentTime, m_syncGraph->cursorTick());
    endManualSync();
}

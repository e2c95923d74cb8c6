// Manual synchronisation: the user brings the picture and the cursor of an embedded graph to the same moment.

#include "Engine/Base/Saturate.h"
#include "Engine/Channels/Ticks.h"
#include "Engine/Graph/Playback.h"
#include "Engine/Project/LapChoice.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Video/VideoFollower.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Video/OffsetControls.h"
#include "UI/Video/VideoGraphTimeline.h"
#include "UI/Video/VideoPanel.h"
#include "UI/Video/VideoTimeline.h"
#include "UI/Video/VideoWindow.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace {

/// Of the height that the picture and the synchronisation graph share, the graph takes at most this part.
constexpr int kGraphShareNumerator = 3;
constexpr int kGraphShareDenominator = 5;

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
    // Before the first click the log has no cursor, and the views show it at the end of the axis: the video starts
    // from there too, or the synchronisation graph would put the log's cursor at its start.
    theVideoFiles.currentTime = theVideoFiles.getCurrentTime().value_or(
        clampToInt(std::int64_t{theLogStore.visibleLength()} * kMillisecondsPerTick));
    theVideoFiles.manualSync = true;
    theVideoFiles.seekPending = true;

    m_syncGraph = new eVideoGraphTimeline(this);
    m_playerColumn->Add(m_syncGraph, barFlags());
    m_offsetControls->Show();
    toolBar().ToggleTool(kSynchronizeTool, true);
    Layout();
    fitSyncGraph();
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
    toolBar().ToggleTool(kSynchronizeTool, false);
    theVideoFiles.manualSync = false;
    theVideoFiles.seekPending = true;
    Layout();
    m_timeline->Refresh();
}

void eVideoWindow::fitSyncGraph()
{
    if (!m_syncGraph)
        return;
    const int shared = m_mainPanel->GetSize().y + m_syncGraph->GetSize().y;
    if (m_syncGraph->fitHeight(shared * kGraphShareNumerator / kGraphShareDenominator))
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

#include "UI/Video/VideoWindow.h"

#include "Engine/Base/Notifier.h"
#include "Engine/Base/Text.h"
#include "Engine/Graph/LapPass.h"
#include "Engine/Graph/Playback.h"
#include "Engine/Project/ProjectManager.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Video/VideoFollower.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Theme/Colours.h"
#include "UI/Video/OffsetControls.h"
#include "UI/Video/Overlay/OverlayVideoWindow.h"
#include "UI/Video/VideoGraphTimeline.h"
#include "UI/Video/VideoPanel.h"
#include "UI/Video/VideoTimeline.h"

#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace {

constexpr int kBorder = 5;
constexpr std::size_t kLongestPath = 100;
constexpr const char* kOverlayKey = "overlay";

constexpr const char* kVideoWildcard = "Video files (*.mp4;*.mov;*.wmv;*.avi;)|*.mp4;*.mov;*.wmv;*.avi;|"
                                       "Low Resolution Video (*.lrv)|*.lrv|All files (*.*)|*.*";

void togglePlayback()
{
    setPlaybackRunning(!theLogStore.playing);
}

const char* playbackIcon()
{
    return theLogStore.playing ? "playback_pause" : "playback_start";
}

}  // namespace

eVideoWindow::eVideoWindow(wxWindow* parent) : eContainerPane(parent, "Video", "videoWindow")
{
    buildToolbar();
    buildContent();
    bindOffsetControls();
    // In a pane too low for the manual synchronisation, the pictures, the timeline, the offset and the graph keep
    // their least heights and scroll.
    scrollBelowCaption([this] { return leastColumnHeight(); }, *m_playerColumn);
    Bind(wxEVT_CHAR_HOOK, &eVideoWindow::onKey, this);
    for (wxWindow* window : {static_cast<wxWindow*>(this), &contentParent()}) {
        window->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            CallAfter(&eVideoWindow::arrange);
        });
        window->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { m_mainPanel->SetFocus(); });
    }
    eVideoWindow::applyColourScheme();
    theVideoFiles.seekPending = true;
    Layout();
}

eVideoWindow::~eVideoWindow()
{
    // Without the pane nothing could end the mode. The fields would report the loss of their focus to a dead pane.
    if (std::exchange(m_syncGraph, nullptr))
        theVideoFiles.manualSync = false;
    m_offsetControls->Destroy();
}

wxWindow& eVideoWindow::mainPanel() const
{
    return *m_mainPanel;
}

wxWindow& eVideoWindow::comparisonPanel() const
{
    return *m_comparisonPanel;
}

void eVideoWindow::buildToolbar()
{
    addTool(kOpenTool, "Open video", "openVideo", [this] { onOpenVideo(); });
    addTool(kClearTool, "Clear all video files", "clearVideo", [this] { onClearVideo(); });
    addTool(
        kSynchronizeTool, "Synchronize video", "syncVideo", [this] { onSynchronizeVideo(); }, wxITEM_CHECK);
    // Playing and the overlay are a group of their own, which a narrow pane puts on a line below the files' tools.
    startToolGroup();
    addTool(kPlaybackTool, "Playback", playbackIcon(), togglePlayback);
    addTool(kOverlayTool, "Overlay...", "videoOverlay", [this] { onOverlayMenu(); });
    Bind(wxEVT_MENU, &eVideoWindow::onOverlayLayoutChosen, this, kFirstOverlayItem,
         kFirstOverlayItem + static_cast<int>(theOverlayLayoutNames.size()) - 1);
}

void eVideoWindow::buildContent()
{
    m_mainPanel = new eVideoPanel(this, true);
    m_comparisonPanel = new eVideoPanel(this, false);
    m_overlay = new eOverlayVideoWindow(*m_mainPanel);
    m_timeline = new eVideoTimeline(*this);
    m_offsetControls = new eOffsetControls(this);
    m_main = std::make_unique<eVideoFollower>(*m_mainPanel, eVideoSide::Main);
    m_comparison = std::make_unique<eVideoFollower>(*m_comparisonPanel, eVideoSide::Comparison);

    m_playerColumn = new wxBoxSizer(wxVERTICAL);
    m_pictureRow = new wxBoxSizer(wxHORIZONTAL);
    m_pictures = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* panel : {m_mainPanel, m_comparisonPanel}) {
        m_pictures->Add(panel, wxSizerFlags(1).Expand().Border(wxALL, kBorder));
        panel->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { m_mainPanel->SetFocus(); });
    }
    m_pictureRow->Add(m_pictures, wxSizerFlags(1).Expand());
    m_playerColumn->Add(m_pictureRow, wxSizerFlags(1).Expand());
    m_playerColumn->Add(m_timeline, barFlags());
    m_playerColumn->Add(m_offsetControls, wxSizerFlags().Expand().Border(wxBOTTOM, kBorder));
    GetSizer()->Add(m_playerColumn, wxSizerFlags(1).Expand());
    m_comparisonPanel->Hide();
    m_offsetControls->Hide();
    setFocusChild(m_mainPanel);
}

wxSizerFlags eVideoWindow::barFlags()
{
    return wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
}

void eVideoWindow::saveSettings(ePaneSettings& settings) const
{
    settings.setInt(kOverlayKey, static_cast<int>(m_overlay->currentLayout()));
}

void eVideoWindow::loadSettings(const ePaneSettings& settings)
{
    m_overlay->selectLayout(settings.getEnum(kOverlayKey, eOverlayKind::Empty, eOverlayKind::Simple));
}

void eVideoWindow::applyColourScheme()
{
    eContainerPane::applyColourScheme();
    m_overlay->refresh();
    m_offsetControls->applyColours(kPaneBackground());
    if (m_syncGraph)
        m_syncGraph->graphWindow().applyColourScheme();
}

// Following the log

bool eVideoWindow::Show(bool show)
{
    const bool changed = eContainerPane::Show(show);
    if (changed && show)
        theVideoFiles.seekPending = true;
    else if (changed)
        updatePlayers();
    if (!show)
        m_overlay->follow();
    return changed;
}

void eVideoWindow::rebuild(eChangeSet)
{
    m_overlay->refresh();
}

void eVideoWindow::onChange(eChange change)
{
    const bool movesCursor = change == eChange::CursorJump || change == eChange::Laps || change == eChange::Desktop;
    if (movesCursor && !theVideoFiles.manualSync)
        theVideoFiles.seekPending = true;
    if (change != eChange::Playback)
        return;

    // What is accepted as the offset must be what is seen, and playback does not move the video's own time.
    if (theVideoFiles.manualSync && !theLogStore.playing)
        theVideoFiles.seekPending = true;
    setToolIcon(kPlaybackTool, playbackIcon());
    CallAfter(&eVideoWindow::tick);
}

void eVideoWindow::onCursorMoved()
{
    if (theVideoFiles.followsLog() && !theLogStore.playing)
        theVideoFiles.seekPending = true;
}

void eVideoWindow::onTick()
{
    if (m_syncGraph) {
        showOffset();
        arrange();
    }
    updatePlayers();
    m_timeline->refresh();
    m_overlay->follow();
}

/// A pane that cannot be seen is silent, and leaves the seek for later.
void eVideoWindow::updatePlayers()
{
    const bool isSeen = IsShownOnScreen();
    const bool seek = isSeen && std::exchange(theVideoFiles.seekPending, false);
    const bool playing = isSeen && theLogStore.playing;
    const bool comparing = eLapComparison::current().active && m_comparedFits;
    const bool comparisonChanged = isSeen && m_comparisonPanel->Show(comparing);
    if (comparisonChanged) {
        Layout();
        arrange();
    }

    m_main->update(seek || comparisonChanged, playing);
    if (comparing)
        m_comparison->update(seek || comparisonChanged, playing);
    else
        m_comparison->stop();
}

// Commands

void eVideoWindow::onOpenVideo()
{
    const std::vector<wxString> paths = askOpenPaths(
        {.parent = this, .title = "Open video file", .wildcard = kVideoWildcard, .changeWorkingFolder = true});
    wxString refused;
    for (const wxString& path : paths) {
        if (!theVideoFiles.addFile(path, true))
            refused << '\n'
                    << elidedMiddle(path, kLongestPath)
                    << (wxFileExists(path) ? ": not a video that can be played" : ": not found");
    }
    if (!refused.empty())
        showError("These files could not be opened as videos:" + refused);
}

void eVideoWindow::onClearVideo()
{
    theProjectManager.forgetMissingVideos();
    theVideoFiles.clear();
    updatePlayers();
}

void eVideoWindow::onOverlayMenu()
{
    wxMenu menu;
    int id = kFirstOverlayItem;
    for (const char* name : theOverlayLayoutNames)
        menu.AppendRadioItem(id++, name);
    menu.Check(kFirstOverlayItem + static_cast<int>(m_overlay->currentLayout()), true);
    PopupMenu(&menu);
}

void eVideoWindow::onOverlayLayoutChosen(wxCommandEvent& event)
{
    m_overlay->selectLayout(static_cast<eOverlayKind>(event.GetId() - kFirstOverlayItem));
    // Where the gauges were, the video shows again.
    m_mainPanel->showAgain();
    m_comparisonPanel->showAgain();
}

void eVideoWindow::onKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_SPACE && !event.HasAnyModifiers() && !theVideoFiles.empty())
        togglePlayback();
    else if (!m_syncGraph || !handleSyncKey(event))
        event.Skip();
}

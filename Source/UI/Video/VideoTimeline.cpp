#include "UI/Video/VideoTimeline.h"

#include "Engine/Store/LogStore.h"
#include "Engine/Video/AutoSync.h"
#include "Engine/Video/VideoFileSet.h"
#include "Engine/Video/VideoTime.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Theme/WindowTools.h"
#include "UI/Video/VideoSynchSummary.h"

#include <wx/menu.h>

namespace {

constexpr int kMinSide = 100;

void autoSyncWithSummary(int file)
{
    std::vector<eSyncCandidate> candidates = autoSyncVideo(file);
    if (!candidates.empty())
        (new eVideoSynchSummary(mainWindow(), std::move(candidates)))->Show();
}

}  // namespace

eVideoTimeline::eVideoTimeline(eContainerPane& pane)
    : ePaneCanvas(pane, [this](wxDC& dc, wxSize size) { m_timelinePainter.draw(dc, size); })
{
    SetMinSize({kMinSide, kMinSide});
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_MOTION, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN})
        Bind(type, &eVideoTimeline::onMouse, this);
}

void eVideoTimeline::refresh()
{
    const auto columnOf = [axis = scale()](eVideoSide side) { return axis.xOf(timeShownBy(side)); };
    const std::array columns{columnOf(eVideoSide::Main), columnOf(eVideoSide::Comparison)};
    if (std::exchange(m_cursorColumns, columns) != columns)
        Refresh();
}

void eVideoTimeline::setTimeAt(int x)
{
    const int time = scale().timeAt(x);
    if (theVideoFiles.manualSync) {
        theVideoFiles.currentTime = time;
    } else {
        const std::optional<int> position = theLogStore.fileCount() > 0 ? positionOfVideoTime(time) : std::nullopt;
        if (!position)
            return;
        if (theGraphLogWindow)
            theGraphLogWindow->setCursorPosition(*position);
        theLogStore.setCursor(*position);
    }
    theVideoFiles.seekPending = true;
    refresh();
}

void eVideoTimeline::select(int file)
{
    theVideoFiles.selectedFile = file;
    Refresh();
}

void eVideoTimeline::onMouse(wxMouseEvent& event)
{
    const int file = scale().fileAt(event.GetX());
    if (event.LeftDClick()) {
        select(file == theVideoFiles.selectedFile ? kNoVideoFile : file);
    } else if (event.RightDown()) {
        select(file);
        showFileMenu(event.GetPosition());
    } else if (event.LeftIsDown()) {
        setTimeAt(event.GetX());
    }
}

void eVideoTimeline::showFileMenu(wxPoint position)
{
    const int file = theVideoFiles.selectedFile;
    const bool isFile = file != kNoVideoFile;
    wxMenu menu;
    menu.Append(kAutoSyncCommand, "Auto-synchronize file")->Enable(isFile);
    menu.Append(kMoveLeftCommand, "Move file left")->Enable(isFile && file > 0);
    menu.Append(kMoveRightCommand, "Move file right")->Enable(isFile && file + 1 < theVideoFiles.count());
    menu.Append(kDeleteCommand, "Delete file")->Enable(isFile);

    const std::optional<int> choice = popupMenuChoice(*this, menu, position);
    if (!choice)
        return;
    switch (*choice) {
    case kAutoSyncCommand: return autoSyncWithSummary(file);
    case kMoveLeftCommand: return theVideoFiles.moveFileLeft(file);
    case kMoveRightCommand: return theVideoFiles.moveFileRight(file);
    case kDeleteCommand: return theVideoFiles.removeFile(file);
    default: return;
    }
}

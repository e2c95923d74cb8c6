#include "UI/Graph/GraphDialogs.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Channels/AliasLookup.h"
#include "Engine/Graph/BaseLapAxis.h"
#include "Engine/Graph/GraphTab.h"
#include "Engine/Store/LogStore.h"
#include "UI/Graph/AxisPropertyDialog.h"
#include "UI/Graph/BookmarkEditor.h"
#include "UI/Graph/GraphNavigator.h"
#include "UI/Properties/BaseEditorDialog.h"
#include "UI/Properties/LogChannelWindow.h"
#include "UI/Theme/WindowTools.h"
#include "UI/Widgets/ChannelChooser.h"

namespace {

constexpr int kPropertiesWidth = 450;
constexpr int kXAxisDialogSize = 250;
constexpr int kRowGap = 10;
constexpr int kGapAboveButtons = 50;

/// Empty when cancelled.
std::vector<eChannelId> askForChannels()
{
    std::vector<eChannelId> ids;
    return chooseChannels(mainWindow(), ids) ? ids : std::vector<eChannelId>();
}

eChannelId currentChannelId(eGraphTab& tab)
{
    const eGraphChannel* channel = tab.currentGraphChannel();
    return channel ? resolveAlias(channel->ref.id) : kNoChannel;
}

/// The bookmark's ticks count from the lap's start. `otherLap` is the lap of its counterpart, if it has one.
void addBookmarkInLap(eBookmark bookmark, int lap, std::optional<int> otherLap)
{
    bookmark.start += theLogStore.laps[lap].startTick;
    bookmark.end += theLogStore.laps[lap].startTick;
    if (otherLap) {
        bookmark.compareLap = theLogStore.lapNumberOfLap(*otherLap);
        bookmark.compareLogName = theLogStore.loadedFiles[theLogStore.laps[*otherLap].fileIndex].fileName();
    }
    theLogStore.addBookmark(bookmark);
}

void addEditedBookmark(const eBookmark& bookmark, eLapAttachment attachment)
{
    const eLapComparison laps = eLapComparison::current();
    if (!laps.active) {
        theLogStore.addBookmark(bookmark);
    } else if (attachment == eLapAttachment::Comparison) {
        addBookmarkInLap(bookmark, laps.baseLap, laps.comparedLap);
        addBookmarkInLap(bookmark, laps.comparedLap, laps.baseLap);
    } else {
        addBookmarkInLap(bookmark, attachment == eLapAttachment::RedLap ? laps.baseLap : laps.comparedLap, {});
    }
}

}  // namespace

void askToCreateGraph(eGraphTab& tab, bool before)
{
    tab.createGraph(askForChannels(), before);
}

void askToInsertChannels(eGraphTab& tab)
{
    if (const std::vector<eChannelId> ids = askForChannels(); !ids.empty())
        tab.insertChannels(ids);
}

void askToChangeChannel(eGraphTab& tab)
{
    if (const eGraphChannel* channel = tab.currentGraphChannel())
        tab.changeChannel(chooseChannel(mainWindow(), channel->ref.id, channel->ref.name));
    else
        askToInsertChannels(tab);
}

void showAxisProperties(eGraphTab& tab)
{
    if (currentChannelId(tab) != kNoChannel)
        eAxisPropertyDialog(mainWindow(), "Axis Properties", *tab.currentAxis()).showModal(kPropertiesWidth);
}

void showChannelProperties(eGraphTab& tab)
{
    showChannelProperties(currentChannelId(tab));
}

void showXAxisProperties()
{
    if (theLogStore.lapCount() < 2) {
        showMessageBox("There are no laps in the log to compare.");
        return;
    }
    eXAxisMode axis = theLogStore.xAxisMode;
    eSpeedSource source = theLogStore.speedSource;
    eProperty axisRow;
    eProperty sourceRow;
    axisRow.initChoice("X axis", numberedChoices({"Time", "Distance"}), &axis);
    sourceRow.initChoice("Speed source", numberedChoices({"ECU (ecu.speed)", "GPS (gps.speed)", "@SPEED"}), &source);

    eBaseEditorDialog dialog(mainWindow(), "Axis properties", kXAxisDialogSize);
    for (eProperty* row : {&axisRow, &sourceRow}) {
        dialog.addSpacer(kRowGap);
        dialog.addRow(*row);
    }
    dialog.addSpacer(kGapAboveButtons);
    dialog.addButtons();
    dialog.fitAndCentre();
    dialog.ShowModal();
    if (dialog.accepted()) {
        theLogStore.speedSource = source;
        setXAxisMode(axis);
    }
}

void askToAddBookmark(eGraphNavigator& navigator)
{
    const double cursor = navigator.cursor();
    const auto [start, end] = navigator.selection().value_or(eGraphSelection{cursor, cursor});
    const auto tickInLap = [](double position) { return baseLapTickAt(truncateToInt(position)) - baseLapTickAt(0); };

    eBookmarkEditor editor = eBookmarkEditor::eBookmarkEditorForRange(mainWindow(), tickInLap(std::min(start, end)),
                                                                      tickInLap(std::max(start, end)));
    if (editor.ShowModal() != wxID_OK)
        return;
    addEditedBookmark(editor.getBookmark(), editor.getLapAttachment());
    navigator.clearSelection();
    refreshBookmarkOverview();
}

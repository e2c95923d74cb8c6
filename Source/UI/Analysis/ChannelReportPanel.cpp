#include "UI/Analysis/ChannelReportPanel.h"

#include "Engine/Base/Numbers.h"
#include "UI/Analysis/ChannelReportGrid.h"
#include "UI/Analysis/GraphCursor.h"
#include "UI/Properties/LogChannelWindow.h"
#include "UI/Theme/WindowTools.h"
#include "UI/Widgets/ChannelChooser.h"

#include <wx/menu.h>

namespace {

constexpr const char* kPlainTitle = "Channel Report";

constexpr int kAddChannel = 5118;
constexpr int kChangeChannel = 25352;
constexpr int kDeleteChannel = 5038;
constexpr int kMoveUp = 25109;
constexpr int kMoveDown = 25110;
constexpr int kShowValues = 25349;
constexpr int kShowMin = 25350;
constexpr int kShowMax = 25351;
constexpr int kChannelProperties = 5041;

wxString channelKey(int index)
{
    return "channel" + intToString(index);
}

int commandOfKey(const wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case 'C': return kAddChannel;
    case 'E': return kChangeChannel;
    case WXK_DELETE: return kDeleteChannel;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return kChannelProperties;
    case WXK_PAGEUP: return event.AltDown() ? kMoveUp : wxID_NONE;
    case WXK_PAGEDOWN: return event.AltDown() ? kMoveDown : wxID_NONE;
    default: return wxID_NONE;
    }
}

}  // namespace

eChannelReportPanel::eChannelReportPanel(wxWindow* parent)
    : eContainerPane(parent, kPlainTitle, "channelReport"), m_grid(new eChannelReportGrid(this, m_report))
{
    setContent(m_grid);
    // In a pane too low for the table's scroll bars, the pane scrolls, and the table keeps them.
    scrollBelowCaption([this] { return leastHeightForScrollBars(*m_grid); });
    setRebuildTriggers(kDataChanges | eChangeSet{eChange::Selection});

    Bind(wxEVT_CHAR_HOOK, &eChannelReportPanel::onCharHook, this);
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &eChannelReportPanel::onCellLeftClick, this);
    Bind(wxEVT_GRID_LABEL_LEFT_CLICK, [this](wxGridEvent&) { m_grid->SetFocus(); });

    // Not the grid's own events: it sends none for the room below and beside its cells.
    for (wxWindow* part : {m_grid->GetGridWindow(), m_grid->GetGridColLabelWindow()})
        part->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) { showContextMenu(); });
}

void eChannelReportPanel::saveSettings(ePaneSettings& settings) const
{
    settings.setInt("numOfChannels", m_report.count());
    for (int index = 0; index < m_report.count(); ++index)
        settings.setChannel(channelKey(index), m_report.channels()[index]);
    settings.setBool("showValues", m_report.showValues);
    settings.setBool("showMin", m_report.showMin);
    settings.setBool("showMax", m_report.showMax);
    settings.setString("title", title());
}

void eChannelReportPanel::loadSettings(const ePaneSettings& settings)
{
    std::vector<eChannelRef> channels(settings.getInt("numOfChannels", 0, 0, eChannelReport::kMaxChannels));
    for (int index = 0; index < std::ssize(channels); ++index)
        channels[index] = settings.getChannel(channelKey(index));
    m_report.setChannels(std::move(channels));
    m_report.showValues = settings.getBool("showValues", true);
    m_report.showMin = settings.getBool("showMin", false);
    m_report.showMax = settings.getBool("showMax", false);
    setTitle(settings.getString("title", kPlainTitle));
    requestRebuild();
}

void eChannelReportPanel::rebuild(eChangeSet)
{
    resolveChannels();
    m_grid->rebuild(graphCursorTicks(), graphSelectionSteps());
}

void eChannelReportPanel::onTick()
{
    if (!isStale())
        m_grid->refreshValues(graphCursorTicks());
}

void eChannelReportPanel::onCellLeftClick(wxGridEvent& event)
{
    m_grid->SetFocus();
    m_report.click(event.GetRow() / m_grid->rowsPerChannel(), event.ShiftDown());
    m_grid->showSelection(m_report.cursor());
}

void eChannelReportPanel::onCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (const int command = commandOfKey(event); command != wxID_NONE)
        onMenuCommand(command);
    else if (key == WXK_UP || key == WXK_PAGEUP)
        moveCursor(-1, event.ShiftDown());
    else if (key == WXK_DOWN || key == WXK_PAGEDOWN)
        moveCursor(1, event.ShiftDown());
    else
        event.Skip();
}

void eChannelReportPanel::moveCursor(int delta, bool extend)
{
    m_report.moveCursor(delta, extend);
    m_grid->showSelection(m_report.cursor());
}

void eChannelReportPanel::showContextMenu()
{
    m_grid->SetFocus();
    const bool hasCursor = m_report.cursor().has_value();
    wxMenu menu;
    menu.Append(kAddChannel, "Add channel\tC");
    menu.Append(kChangeChannel, "Change channel\tE")->Enable(hasCursor);
    menu.Append(kDeleteChannel, "Delete channel\tDelete")->Enable(hasCursor);
    menu.AppendSeparator();
    menu.Append(kMoveUp, "Move up\tAlt+PageUp")->Enable(m_report.canMoveChannel(-1));
    menu.Append(kMoveDown, "Move down\tAlt+PageDown")->Enable(m_report.canMoveChannel(1));
    menu.AppendSeparator();
    menu.AppendCheckItem(kShowValues, "Show values column")->Check(m_report.showValues);
    menu.AppendCheckItem(kShowMin, "Show min column")->Check(m_report.showMin);
    menu.AppendCheckItem(kShowMax, "Show max column")->Check(m_report.showMax);
    menu.AppendSeparator();
    menu.Append(kChannelProperties, "Channel properties\tEnter")->Enable(m_report.selectedChannel().id != kNoChannel);
    if (const std::optional<int> choice = popupMenuChoice(*this, menu))
        onMenuCommand(*choice);
}

void eChannelReportPanel::onMenuCommand(int id)
{
    switch (id) {
    case kAddChannel: addChannels(); break;
    case kChangeChannel: changeChannel(); break;
    case kDeleteChannel: m_report.deleteSelectedChannels(); break;
    case kMoveUp: m_report.moveChannel(-1); break;
    case kMoveDown: m_report.moveChannel(1); break;
    case kShowValues: m_report.showValues = !m_report.showValues; break;
    case kShowMin: m_report.showMin = !m_report.showMin; break;
    case kShowMax: m_report.showMax = !m_report.showMax; break;
    case kChannelProperties: showChannelProperties(m_report.selectedChannel().id); break;
    default: return;
    }
    requestRebuild();
    rebuildIfStale();
    if (!m_report.selection().empty())
        m_grid->showSelection(*m_report.selection().begin());
}

void eChannelReportPanel::addChannels()
{
    std::vector<eChannelId> chosen;
    if (!chooseChannels(this, chosen))
        return;
    for (const eChannelId id : chosen)
        m_report.addChannel(eChannelRef::fromId(id));
}

void eChannelReportPanel::changeChannel()
{
    if (m_report.selection().empty())
        return;
    const eChannelRef current = m_report.selectedChannel();
    if (const eChannelId id = chooseChannel(this, current.id, current.name); id != kNoChannel)
        m_report.changeChannel(eChannelRef::fromId(id));
}

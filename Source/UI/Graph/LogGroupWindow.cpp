#include "UI/Graph/LogGroupWindow.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Trace.h"
#include "Engine/Channels/LogMap.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Graph/LogGroupList.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"

#include <wx/menu.h>

namespace {

constexpr const char* kVariablesGroup = "Elements";
constexpr int kCustomGroupCount = eChildrenManager::kCustomGroupCount;

constexpr int kAddToFirstCustomId = 25402;
constexpr int kRemoveId = 25405;
constexpr int kMoveUpId = 25406;
constexpr int kMoveDownId = 25407;
constexpr int kSlowestFrequencyId = 24998;
constexpr int kClearFrequencyId = 5038;

struct eColumnSetting {
    int column;
    const char* key;
    int defaultWidth;
};

constexpr eColumnSetting kColumnSettings[] = {
    {eLogGroupList::kNameColumn, "cw.name", 120},
    {eLogGroupList::kValueColumn, "cw.value", 100},
    {eLogGroupList::kUnitColumn, "cw.unit", 50},
};
constexpr int kWidestColumn = 10000;

/// 0 for a name that is not that of a custom group.
int customGroupOf(const wxString& name)
{
    wxString rest;
    const int number = name.StartsWith("Custom ", &rest) ? stringToInt(rest, 0) : 0;
    return number >= 1 && number <= kCustomGroupCount ? number : 0;
}

/// A recorded log's rates cannot be changed, so these commands and their keys have no effect.
wxMenu* makeFrequencyMenu()
{
    auto* menu = new wxMenu;
    int position = 0;
    for (const int hertz : {1, 5, 25, 50, 125, 250, 500}) {
        menu->Append(kSlowestFrequencyId - position, formatText("%i Hz\tAlt+%i", hertz, position + 1));
        ++position;
    }
    menu->AppendSeparator();
    menu->Append(kClearFrequencyId, "&Clear\tDelete");
    return menu;
}

bool isFrequencyKey(const wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    return key == WXK_DELETE || (event.AltDown() && ((key >= '1' && key <= '7') || key == '`'));
}

}  // namespace

eLogGroupWindow::eLogGroupWindow(wxWindow* parent, const wxString& name)
    : eContainerPane(parent, name, name == kInspectorName ? "rku_variables" : "log"),
      m_customGroup(customGroupOf(name)), m_list(new eLogGroupList(this))
{
    setContent(m_list);
    // In a pane too low for the list's scroll bars, the pane scrolls, and the list keeps them.
    scrollBelowCaption([this] { return leastHeightForScrollBars(*m_list); });
    m_list->Bind(wxEVT_CHAR_HOOK, &eLogGroupWindow::onListKey, this);
    // A click below the last row comes with the index -1, and has no row to act on.
    m_list->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent& event) {
        if (event.GetIndex() >= 0)
            showContextMenu(static_cast<int>(event.GetIndex()));
    });
    eLogGroupWindow::loadSettings({});
    eLogGroupWindow::applyColourScheme();
}

// The names' column fits its names until the user gives it a width; it is saved with the usual width meanwhile, which
// therefore stands for a fitted column when it is read.
void eLogGroupWindow::saveSettings(ePaneSettings& settings) const
{
    for (const eColumnSetting& each : kColumnSettings) {
        if (each.column != eLogGroupList::kNameColumn)
            settings.setInt(each.key, toDesignPixels(m_list->GetColumnWidth(each.column)));
        else if (const std::optional<int> width = m_list->userNameWidth())
            settings.setInt(each.key, toDesignPixels(*width));
        else
            settings.setInt(each.key, each.defaultWidth);
    }
}

void eLogGroupWindow::loadSettings(const ePaneSettings& settings)
{
    for (const eColumnSetting& each : kColumnSettings) {
        const int width = settings.getInt(each.key, each.defaultWidth, 0, kWidestColumn);
        if (each.column != eLogGroupList::kNameColumn)
            m_list->SetColumnWidth(each.column, toDevicePixels(width));
        else
            m_list->setUserNameWidth(width == each.defaultWidth ? std::nullopt : std::optional(toDevicePixels(width)));
    }
}

void eLogGroupWindow::applyColourScheme()
{
    eContainerPane::applyColourScheme();
    setWindowColours(m_list, kControlBackground());
    requestRebuild();
}

void eLogGroupWindow::onCursorMoved()
{
    m_list->updateValues();
}

void eLogGroupWindow::fillList()
{
    const wxString group = title() == kInspectorName ? wxString(kVariablesGroup) : title();
    m_list->setRows(m_customGroup != 0 ? collectCustomRows(customChannels()) : collectGroupRows(group, title()));
}

void eLogGroupWindow::onListKey(wxKeyEvent& event)
{
    const int row = listFirstSelected(m_list);
    const int key = event.GetKeyCode();
    if (row < 0) {
        event.Skip();
    } else if (key == WXK_WINDOWS_MENU || key == WXK_MENU) {
        showContextMenu(row);
    } else if (m_customGroup != 0 && event.AltDown() && (key == WXK_UP || key == WXK_DOWN)) {
        moveRow(row, key == WXK_UP ? -1 : 1);
    } else if (key == WXK_INSERT) {
        if (!m_list->row(row).isDeleted())
            addChannelToGraphLog(m_list->row(row).slot);
    } else {
        event.Skip(!isFrequencyKey(event));
    }
}

void eLogGroupWindow::showContextMenu(int row)
{
    const eLogGroupRow clicked = m_list->row(row);
    auto* groups = new wxMenu;
    for (int group = 1; group <= kCustomGroupCount; ++group) {
        groups->Append(kAddToFirstCustomId + group - 1, formatText("Custom %i", group))
            ->Enable(group != m_customGroup && !clicked.isDeleted());
    }
    wxMenu menu;
    menu.AppendSubMenu(groups, "Add to Custom");
    if (m_customGroup != 0)
        appendCustomCommands(menu, row);
    menu.AppendSeparator();
    menu.AppendSubMenu(makeFrequencyMenu(), "Set log frequency")->Enable(!clicked.isDeleted());

    const std::optional<int> chosen = popupMenuChoice(*this, menu);
    if (!chosen)
        return;
    const int choice = *chosen;
    if (const int group = choice - kAddToFirstCustomId; group >= 0 && group < kCustomGroupCount)
        theChildrenManager.customGroupChannels[group].push_back(eChannelRef::fromId(clicked.slot));
    else if (choice == kRemoveId)
        removeRow(row);
    else if (choice == kMoveUpId || choice == kMoveDownId)
        moveRow(row, choice == kMoveUpId ? -1 : 1);
}

void eLogGroupWindow::appendCustomCommands(wxMenu& menu, int row) const
{
    menu.AppendSeparator();
    menu.Append(kRemoveId, "Remove from Custom");
    menu.Append(kMoveUpId, "Move up\tAlt+Up")->Enable(row > 0);
    menu.Append(kMoveDownId, "Move down\tAlt+Down")->Enable(row + 1 < m_list->GetItemCount());
}

std::vector<eChannelRef>& eLogGroupWindow::customChannels() const
{
    return theChildrenManager.customGroupChannels[m_customGroup - 1];
}

void eLogGroupWindow::removeRow(int row)
{
    std::vector<eChannelRef>& channels = customChannels();
    if (row < std::ssize(channels))
        channels.erase(channels.begin() + row);
    fillList();
}

void eLogGroupWindow::moveRow(int row, int step)
{
    std::vector<eChannelRef>& channels = customChannels();
    const int target = row + step;
    if (target < 0 || std::max(row, target) >= std::ssize(channels))
        return;
    std::swap(channels[row], channels[target]);
    fillList();
    listSelectOnly(m_list, target, true);
}

eLogGroupWindow* createLogGroupPane(wxWindow* parent, const wxString& name)
{
    return theLogMap.findGroup(name) || customGroupOf(name) != 0 ? new eLogGroupWindow(parent, name) : nullptr;
}

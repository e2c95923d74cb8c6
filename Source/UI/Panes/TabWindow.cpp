#include "UI/Panes/TabWindow.h"

#include "Engine/Base/Numbers.h"
#include "UI/Theme/DarkMode.h"
#include "UI/Theme/WindowTools.h"

#include <algorithm>
#include <cstdint>

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/menu.h>

namespace {

constexpr int kStripHeight = 2;

constexpr int kRenameId = 8296;
constexpr int kNewId = 8297;
constexpr int kDeleteId = 8298;
constexpr int kDuplicateId = 8299;
constexpr int kMoveLeftId = 8300;
constexpr int kMoveRightId = 8301;

}  // namespace

eTabWindow::eTabWindow(wxWindow* parent, eTabsController& controller, const wxString& baseName, bool vertical)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, vertical ? wxSize(theTabHeight, 1) : wxSize(1, theTabHeight),
               wxFULL_REPAINT_ON_RESIZE),
      m_controller(controller), m_baseName(baseName), m_vertical(vertical), m_thickness(theTabHeight)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &eTabWindow::onPaint, this);
    Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent&) { showMenu(nullptr); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        refreshAll();
        event.Skip();
    });
}

int eTabWindow::indexOf(const eTab* tab) const
{
    return static_cast<int>(std::ranges::find(m_tabs, tab) - m_tabs.begin());
}

eTab& eTabWindow::insertTab(int index, const wxString& name)
{
    auto* tab = new eTab(*this, name);
    m_tabs.insert(m_tabs.begin() + index, tab);
    refreshAll();
    return *tab;
}

eTab& eTabWindow::addTab(const eTabInfo& info)
{
    eTab& tab = insertTab(tabCount(), info.name);
    tab.setData(info.data);
    if (info.selectIfOnly && tabCount() == 1)
        activateTab(tab, true);
    return tab;
}

// The tab may be in the middle of one of its own handlers.
void eTabWindow::discard(eTab& tab)
{
    tab.cancelRename();
    tab.setData({});
    tab.Hide();
    wxTheApp->ScheduleForDestruction(&tab);
}

void eTabWindow::removeAllTabs()
{
    m_activeTab = nullptr;
    for (eTab* tab : std::exchange(m_tabs, {}))
        discard(*tab);
    refreshAll();
}

void eTabWindow::selectTab(int index, bool programmatic)
{
    if (index < 0 || index >= tabCount())
        return;
    commitPendingRename();
    m_activeTab = &tab(index);
    refreshAll();
    m_controller.onTabSelected(index, m_activeTab->data(), programmatic);
}

void eTabWindow::activateTab(eTab& tab, bool programmatic)
{
    if (&tab != m_activeTab)
        selectTab(indexOf(&tab), programmatic);
}

void eTabWindow::commitPendingRename()
{
    for (int index = 0; index < tabCount(); ++index)
        tab(index).commitRename();
}

void eTabWindow::addNewTab()
{
    if (!m_controller.canAddTab())
        return;
    const int index = tabCount();
    wxString name = index == 0 ? m_baseName : makeUniqueTabName(m_baseName, index + 1);
    eTab& tab = insertTab(index, name);
    tab.setData(m_controller.onTabAdded(index, name));
    if (!name.empty())
        tab.setName(name);
    activateTab(tab);
    if (index > 0)
        tab.startRename(eRenameMode::NewTab);
}

void eTabWindow::duplicateTab(eTab& source)
{
    const int index = indexOf(&source);
    if (!m_controller.canDuplicateTab(index, source.data()))
        return;
    wxString name = makeUniqueTabName(source.name(), 2);
    eTab& copy = insertTab(index + 1, name);
    copy.setData(m_controller.OnTabDuplicated(index, source.data(), name));
    if (!name.empty())
        copy.setName(name);
    activateTab(copy);
    copy.startRename(eRenameMode::NewTab);
}

void eTabWindow::closeTab(eTab& closed)
{
    const int index = indexOf(&closed);
    if (index == tabCount() || tabCount() == 1)
        return;
    m_controller.onTabClosing(index, closed.data());
    if (&closed == m_activeTab)
        selectTab(index + 1 < tabCount() ? index + 1 : index - 1);
    std::erase(m_tabs, &closed);
    m_controller.OnTabClosed(index, closed.data());
    discard(closed);
    refreshAll();
}

void eTabWindow::swapWithNext(int index)
{
    std::iter_swap(m_tabs.begin() + index, m_tabs.begin() + index + 1);
    refreshAll();
}

void eTabWindow::moveTabLeft(eTab& tab)
{
    const int index = indexOf(&tab);
    if (index == 0 || index == tabCount())
        return;
    swapWithNext(index - 1);
    m_controller.onTabMovedLeft(index, tab.data());
}

void eTabWindow::moveTabRight(eTab& tab)
{
    const int index = indexOf(&tab);
    if (index + 1 >= tabCount())
        return;
    swapWithNext(index);
    m_controller.onTabMovedRight(index, tab.data());
}

wxString eTabWindow::makeUniqueTabName(const wxString& name, int lowest) const
{
    const wxString stem = name.Left(name.find_last_not_of("0123456789") + 1);
    const wxString digits = name.Mid(stem.length());
    const std::int64_t next = digits.empty() ? 2 : std::int64_t{parseIntegerText(digits)} + 1;
    for (std::int64_t number = std::max<std::int64_t>(next, lowest);; ++number) {
        const wxString candidate = stem + intToString(number);
        if (std::ranges::find(m_tabs, candidate, &eTab::name) == m_tabs.end())
            return candidate;
    }
}

void eTabWindow::showMenu(eTab* tab)
{
    const int index = indexOf(tab);
    const bool hasRoom = tabCount() < kMaxTabs;
    wxMenu menu;
    menu.Append(kNewId, "New " + m_baseName)->Enable(hasRoom);
    if (tab) {
        menu.Append(kDuplicateId, "Duplicate")->Enable(hasRoom);
        menu.AppendSeparator();
        menu.Append(kDeleteId, "Delete")->Enable(tabCount() > 1);
        menu.Append(kRenameId, "Rename");
        menu.AppendSeparator();
        menu.Append(kMoveLeftId, "Move Left")->Enable(index > 0);
        menu.Append(kMoveRightId, "Move Right")->Enable(index + 1 < tabCount());
    }

    const std::optional<int> chosen = popupMenuChoice(*this, menu);
    if (!chosen)
        return;
    const int choice = *chosen;
    if (choice == kNewId)
        addNewTab();
    else if (!tab || indexOf(tab) == tabCount())
        return;
    else if (choice == kDuplicateId)
        duplicateTab(*tab);
    else if (choice == kDeleteId)
        closeTab(*tab);
    else if (choice == kRenameId)
        tab->startRename(eRenameMode::FromMenu);
    else if (choice == kMoveLeftId)
        moveTabLeft(*tab);
    else if (choice == kMoveRightId)
        moveTabRight(*tab);
}

void eTabWindow::refreshAll()
{
    const int thickness = m_thickness - kStripHeight;
    const wxSize client = GetClientSize();
    const int room = m_vertical ? client.y : client.x;
    int wanted = 0;
    for (const eTab* tab : m_tabs)
        wanted += tab->length();
    // Tabs that do not all fit share the row in proportion, and shorten their names with "...".
    const bool squeezed = room > 0 && wanted > room;
    int position = 0;
    int wantedBefore = 0;
    for (eTab* tab : m_tabs) {
        wantedBefore += tab->length();
        const int end = squeezed ? static_cast<int>(std::int64_t{wantedBefore} * room / wanted) : wantedBefore;
        const int length = end - position;
        tab->SetSize(m_vertical ? wxRect(0, position, thickness, length) : wxRect(position, 0, length, thickness));
        position = end;
    }
    Refresh();
}

void eTabWindow::onPaint(wxPaintEvent&)
{
    const wxSize size = GetClientSize();
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(kToolBarBackground());
    dc.Clear();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(kActiveTabColour());
    dc.DrawRectangle(0, size.y - kStripHeight, size.x, kStripHeight);
}

#include "UI/Panes/ContainerPane.h"

#include "Engine/Store/LogStore.h"
#include "UI/Icons/IconRegistry.h"
#include "UI/Messages/GuiNotifier.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/ContainerPaneCaption.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DarkMode.h"

#include <algorithm>
#include <set>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/scopeguard.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>
#include <wx/wrapsizer.h>

namespace {

/// Room for any tool bar, until the grid has its say.
const wxSize kSizeBeforeLayout(800, 600);

}  // namespace

eContainerPane::eContainerPane(wxWindow* parent, const wxString& title, const wxString& iconName)
    : eContainerPane(parent)
{
    createCaption(title, iconName);
}

eContainerPane::eContainerPane(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxCLIP_CHILDREN | wxBORDER_NONE),
      m_subscription(theBroadcast.subscribe([this](eChange change) { receive(change); }))
{
    SetSize(kSizeBeforeLayout);
    SetOwnBackgroundColour(kPaneBackground());
    SetSizer(new wxBoxSizer(wxVERTICAL));
    Bind(wxEVT_CHILD_FOCUS, &eContainerPane::onChildFocus, this);
}

eContainerPane::~eContainerPane()
{
    theChildrenManager.unregisterPane(*this);
}

void eContainerPane::destroyLater()
{
    m_subscription.reset();
    dropReaders();
    theChildrenManager.unregisterPane(*this);
    Hide();
    wxTheApp->ScheduleForDestruction(this);
    wxWakeUpIdle();  // which deletes it, also after a heartbeat
}

ePaneSettings eContainerPane::currentSettings() const
{
    ePaneSettings settings;
    saveSettings(settings);
    return settings;
}

// Building

void eContainerPane::createCaption(const wxString& title, const wxString& iconName)
{
    m_title = title;
    m_iconName = iconName;
    m_caption = new eContainerPaneCaption(*this);
    GetSizer()->Insert(0, m_caption, wxSizerFlags().Expand());
}

void eContainerPane::setTitle(const wxString& title)
{
    if (std::exchange(m_title, title) != title && m_caption)
        m_caption->Refresh();
}

wxToolBar& eContainerPane::toolBar()
{
    if (m_toolBars.empty()) {
        // The lines of tools lie on a ground of the tool bars' colour, which fills what they leave free.
        m_toolArea = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "tools");
        m_toolArea->SetBackgroundColour(kToolBarBackground());
        m_toolArea->SetSizer(new wxWrapSizer(wxHORIZONTAL));
        GetSizer()->Insert(m_caption ? 1 : 0, m_toolArea, wxSizerFlags().Expand());
        m_toolArea->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            fitToolIcons(event.GetSize().x);
            layoutToolRow();
        });
        m_toolArea->Bind(wxEVT_MOUSEWHEEL, &eContainerPane::onToolsWheel, this);
        addToolGroup();
    }
    return *m_toolBars.back();
}

void eContainerPane::startToolGroup()
{
    if (m_toolBars.empty())
        toolBar();
    else
        addToolGroup();
}

void eContainerPane::addToolGroup()
{
    auto* bar = new wxToolBar(m_toolArea, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER, "toolbar");
    bar->SetBackgroundColour(kToolBarBackground());
    makeToolsSlim(bar);
    bar->Bind(wxEVT_MOUSEWHEEL, &eContainerPane::onToolsWheel, this);
    m_toolArea->GetSizer()->Add(bar, wxSizerFlags().Expand());
    m_toolBars.push_back(bar);
}

wxToolBar& eContainerPane::toolBarWith(int id)
{
    for (wxToolBar* bar : m_toolBars) {
        if (bar->FindById(id))
            return *bar;
    }
    return toolBar();
}

void eContainerPane::addTool(int id, const wxString& label, const wxString& iconName, std::function<void()> action,
                             wxItemKind kind)
{
    m_toolIcons[id] = iconName;
    toolBar().AddTool(id, label, toolBitmap(iconName), label, kind);
    toolBar().Realize();
    Bind(
        wxEVT_TOOL, [action = std::move(action)](wxCommandEvent&) { action(); }, id);
}

void eContainerPane::setToolIcon(int id, const wxString& iconName)
{
    if (std::exchange(m_toolIcons[id], iconName) != iconName)
        toolBarWith(id).SetToolNormalBitmap(id, toolBitmap(iconName));
}

wxBitmap eContainerPane::toolBitmap(const wxString& iconName) const
{
    const wxBitmap& bitmap = theIconRegistry.getBitmap(iconName);
    if (m_toolIconSide == 0 || !bitmap.IsOk() || bitmap.GetHeight() <= m_toolIconSide)
        return bitmap;
    return theIconRegistry.getBitmapOfSide(iconName, m_toolIconSide);
}

void eContainerPane::fitToolIcons(int width)
{
    if (width <= 0 || m_toolIcons.empty())
        return;
    const wxBitmap& sample = theIconRegistry.getBitmap(m_toolIcons.begin()->second);
    if (!sample.IsOk())
        return;
    // A tool is as wide as its icon and a margin of its own, so a group's width follows its icons' side.
    constexpr int kSmallestSide = 16;
    constexpr int kSideStep = 4;
    const int fullSide = sample.GetHeight();
    const int side = m_toolIconSide == 0 ? fullSide : m_toolIconSide;
    struct eGroup {
        int widthAtFullSide = 0;
        int icons = 0;
    };
    std::vector<eGroup> groups;
    for (const wxToolBar* bar : m_toolBars) {
        int icons = 0;
        for (const auto& each : m_toolIcons)
            icons += bar->FindById(each.first) ? 1 : 0;
        groups.push_back({bar->GetBestSize().x + icons * (fullSide - side), icons});
    }
    // How far the groups reach beyond the width, and on how many lines they lie, with icons of a side: the groups
    // go side by side, and one that does not fit beside the others onto a line below.
    const auto fitAt = [&](int candidate) {
        int beyond = 0;
        int lines = 0;
        int used = 0;
        if (m_toolsInOneRow) {
            // One line, which should reach no further than the width.
            for (const eGroup& group : groups)
                used += group.widthAtFullSide - group.icons * (fullSide - candidate);
            return std::pair{std::max(used - width, 0), 1};
        }
        for (const eGroup& group : groups) {
            const int groupWidth = group.widthAtFullSide - group.icons * (fullSide - candidate);
            beyond += std::max(groupWidth - width, 0);
            if (lines == 0 || used + groupWidth > width) {
                ++lines;
                used = groupWidth;
            } else {
                used += groupWidth;
            }
        }
        return std::pair{beyond, lines};
    };
    // The largest icons with which the tools fit as well, and take as few lines, as with the smallest.
    const std::pair<int, int> best = fitAt(kSmallestSide);
    int fitting = fullSide;
    while (fitting > kSmallestSide && fitAt(fitting) > best)
        fitting = std::max(kSmallestSide, fitting - kSideStep);
    const int wanted = fitting >= fullSide ? 0 : fitting;
    if (wanted == m_toolIconSide)
        return;
    m_toolIconSide = wanted;
    for (wxToolBar* bar : m_toolBars) {
        const int barSide = wanted == 0 ? fullSide : wanted;
        bar->SetToolBitmapSize(wxSize(barSide, barSide));
        for (const auto& [id, iconName] : m_toolIcons) {
            if (bar->FindById(id))
                bar->SetToolNormalBitmap(id, toolBitmap(iconName));
        }
        bar->Realize();
        bar->InvalidateBestSize();
    }
    // The lines of tools take their new height once this size has been handled.
    CallAfter([this] { Layout(); });
}

void eContainerPane::setToolsInOneRow(bool oneRow)
{
    if (!m_toolArea || m_toolsInOneRow == oneRow)
        return;
    m_toolsInOneRow = oneRow;
    m_toolRowOffset = 0;
    if (oneRow) {
        // The groups lie side by side, and a scroll bar under them reaches those beyond the width.
        m_toolArea->SetSizer(nullptr);
        if (!m_toolRowScrollBar) {
            m_toolRowScrollBar = new wxScrollBar(m_toolArea, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                 wxSB_HORIZONTAL, wxDefaultValidator, "toolsScrollBar");
            for (const auto& type : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                                     wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                                     wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED}) {
                m_toolRowScrollBar->Bind(type, [this](wxScrollEvent& event) {
                    m_toolRowOffset = event.GetPosition();
                    layoutToolRow();
                });
            }
        }
    } else {
        if (m_toolRowScrollBar)
            m_toolRowScrollBar->Hide();
        auto* lines = new wxWrapSizer(wxHORIZONTAL);
        for (wxToolBar* bar : m_toolBars)
            lines->Add(bar, wxSizerFlags().Expand());
        m_toolArea->SetSizer(lines);
        m_toolArea->SetMinSize(wxDefaultSize);
    }
    fitToolIcons(m_toolArea->GetSize().x);
}

wxSize eContainerPane::toolRowSize() const
{
    wxSize row;
    for (const wxToolBar* bar : m_toolBars) {
        const wxSize best = bar->GetBestSize();
        row.x += best.x;
        row.y = std::max(row.y, best.y);
    }
    return row;
}

void eContainerPane::layoutToolRow()
{
    if (!m_toolsInOneRow)
        return;
    const wxSize area = m_toolArea->GetClientSize();
    const wxSize row = toolRowSize();
    const bool scrolls = row.x > area.x;
    m_toolRowOffset = std::clamp(m_toolRowOffset, 0, std::max(row.x - area.x, 0));
    int x = -m_toolRowOffset;
    for (wxToolBar* bar : m_toolBars) {
        const int width = bar->GetBestSize().x;
        bar->SetSize(x, 0, width, row.y, wxSIZE_ALLOW_MINUS_ONE);
        x += width;
    }
    if (m_toolRowScrollBar->IsShown() != scrolls)
        m_toolRowScrollBar->Show(scrolls);
    if (scrolls) {
        m_toolRowScrollBar->SetSize(0, row.y, area.x, m_toolRowScrollBar->GetBestSize().y);
        m_toolRowScrollBar->SetScrollbar(m_toolRowOffset, area.x, row.x, area.x);
    }
}

int eContainerPane::toolLineCount() const
{
    std::set<int> tops;
    for (const wxToolBar* bar : m_toolBars) {
        if (bar->IsShown())
            tops.insert(bar->GetPosition().y);
    }
    return static_cast<int>(tops.size());
}

void eContainerPane::setContent(wxWindow* content)
{
    m_content = content;
    content->SetMinSize(wxSize(1, 1));
    GetSizer()->Add(content, wxSizerFlags(1).Expand());
    setFocusChild(content);
}

void eContainerPane::addBar(wxWindow* bar)
{
    GetSizer()->Add(bar, wxSizerFlags().Expand());
}

void eContainerPane::scrollBelowCaption(std::function<int()> leastContentHeight, wxSizer& column)
{
    m_contentColumn = &column;
    scrollBelowCaption(std::move(leastContentHeight));
}

wxWindow& eContainerPane::contentParent()
{
    return m_body ? static_cast<wxWindow&>(*m_body) : *this;
}

wxSize eContainerPane::contentSize() const
{
    return m_content ? m_content->GetSize() : m_contentColumn->GetSize();
}

void eContainerPane::scrollBelowCaption(std::function<int()> leastContentHeight)
{
    m_leastContentHeight = std::move(leastContentHeight);
    if (m_body)
        return;
    // The pane's own sizer, less the caption, becomes the body's.
    wxSizer* parts = GetSizer();
    if (m_caption)
        parts->Detach(m_caption);
    SetSizer(nullptr, false);
    m_bodyView = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "body");
    m_body = new wxPanel(m_bodyView, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    m_bodyScrollBar = new wxScrollBar(m_bodyView, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL,
                                      wxDefaultValidator, "bodyScrollBar");
    m_bodyScrollBar->Hide();
    // In the order in which they were made, which is that of the focus.
    const wxWindowList children = GetChildren();
    for (wxWindow* child : children) {
        if (child != m_caption && child != m_bodyView && !child->IsTopLevel())
            child->Reparent(m_body);
    }
    m_body->SetSizer(parts);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (m_caption)
        sizer->Add(m_caption, wxSizerFlags().Expand());
    sizer->Add(m_bodyView, wxSizerFlags(1).Expand());
    SetSizer(sizer);
    m_bodyView->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        layoutBody();
    });
    for (const auto& type :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
          wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
        m_bodyScrollBar->Bind(type, &eContainerPane::onBodyScroll, this);
    Layout();
}

bool eContainerPane::Layout()
{
    const bool done = wxPanel::Layout();
    layoutBody();
    return done;
}

void eContainerPane::followLeastContentHeight()
{
    // A body that shows its content whole at its least height, with wrapped tools, has nothing to change.
    if (!m_body || !hasContent())
        return;
    const int least = m_leastContentHeight ? m_leastContentHeight() : 0;
    if (m_bodyScrollBar->IsShown() || m_toolsInOneRow || contentSize().y < least)
        layoutBody();
}

void eContainerPane::layoutBody()
{
    if (!m_body || !hasContent() || m_layingOutBody)
        return;
    m_layingOutBody = true;
    wxON_BLOCK_EXIT_SET(m_layingOutBody, false);
    const wxSize room = m_bodyView->GetClientSize();
    // The content may need less height where it is narrower, as a chart whose title gets smaller does, so its need is
    // measured again whenever it is given another width.
    const auto need = [this] { return m_leastContentHeight ? m_leastContentHeight() : 0; };
    int measuredWidth = contentSize().x;
    int least = need();
    const auto place = [&](int width, int height) {
        if (m_toolsInOneRow) {
            const wxSize row = toolRowSize();
            const int bar = row.x > width ? m_toolRowScrollBar->GetBestSize().y : 0;
            m_toolArea->SetMinSize(wxSize(1, row.y + bar));
        }
        m_body->SetSize(0, -m_bodyOffset, width, height, wxSIZE_ALLOW_MINUS_ONE);
        m_body->Layout();
        layoutToolRow();
        const wxSize content = contentSize();
        if (content.x != measuredWidth) {
            measuredWidth = content.x;
            least = need();
        }
        return least - content.y;
    };
    // A tool bar that changes its icons for another width lays the pane out again, so the tools' lines and the full
    // width are tried again only once the pane's size or the content's need has changed since the last layout. Its
    // need is compared at the width that the last layout left: measured at another, a need that follows the width
    // would seem to change at every turn between the two widths, and the pane would never settle.
    const std::array<int, 3> tried{room.x, room.y, least};
    const bool unchanged = tried == m_settledFor;
    const int narrow = std::max(room.x - m_bodyScrollBar->GetBestSize().x, 1);
    if (m_toolsInOneRow && !unchanged)
        setToolsInOneRow(false);
    int width = m_bodyScrollBar->IsShown() ? narrow : room.x;
    int missing = place(width, room.y);
    // The tools give way first: their lines go into one row. Then the body scrolls, beside its bar.
    if (missing > 0 && !m_toolsInOneRow && toolLineCount() > 1) {
        setToolsInOneRow(true);
        missing = place(width, room.y);
    }
    if (missing <= 0 && width != room.x && !unchanged) {
        width = room.x;
        missing = place(width, room.y);
    }
    // The full width may need more than it gives, where it had seemed to do.
    if (missing > 0 && width != narrow) {
        width = narrow;
        missing = place(width, room.y);
    }
    int height = room.y;
    const bool scrolls = missing > 0 && room.y > 0;
    for (int pass = 0; scrolls && pass < 3 && missing > 0; ++pass) {
        height += missing;
        missing = place(width, height);
    }
    const int offset = std::clamp(m_bodyOffset, 0, std::max(height - room.y, 0));
    if (offset != m_bodyOffset) {
        m_bodyOffset = offset;
        m_body->Move(0, -offset, wxSIZE_ALLOW_MINUS_ONE);
    }
    // Where the full width was too little and the narrower one is enough, the bar stays, with nothing to scroll.
    const bool barShown = width != room.x;
    if (m_bodyScrollBar->IsShown() != barShown)
        m_bodyScrollBar->Show(barShown);
    if (barShown) {
        m_bodyScrollBar->SetSize(narrow, 0, room.x - narrow, room.y);
        m_bodyScrollBar->SetScrollbar(offset, room.y, height, room.y);
    }
    m_settledFor = {room.x, room.y, least};
}

// Scrolled by one pixel, a place is -1, which the toolkit takes for "as it was" unless told otherwise.
void eContainerPane::onBodyScroll(wxScrollEvent& event)
{
    m_bodyOffset = event.GetPosition();
    m_body->Move(0, -m_bodyOffset, wxSIZE_ALLOW_MINUS_ONE);
}

// The tools have no use for the wheel themselves: over them it scrolls what scrolls nearest, as elsewhere on the
// desktop. Their own row, sideways, where it scrolls: so the tools stay under the pointer, and the wheel turned back
// brings back the ones it moved away. Else the whole below the caption, up and down, as its scroll bar would. Where
// nothing scrolls, the pane under them has the wheel.
void eContainerPane::onToolsWheel(wxMouseEvent& event)
{
    const bool rowScrolls = m_toolsInOneRow && m_toolRowScrollBar && m_toolRowScrollBar->IsShown();
    const bool bodyScrolls =
        m_bodyScrollBar && m_bodyScrollBar->IsShown() && m_bodyScrollBar->GetRange() > m_bodyScrollBar->GetThumbSize();
    const bool horizontal = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL;
    if (!rowScrolls && (!bodyScrolls || horizontal)) {
        event.Skip();
        return;
    }
    // A notch is a few lines of text; a touch pad turns by parts of one. Away from the user is up, or left; the
    // horizontal axis counts to the right.
    const int pixels = event.GetWheelRotation() * std::max(event.GetLinesPerAction(), 1) * GetCharHeight() /
                       std::max(event.GetWheelDelta(), 1);
    if (rowScrolls) {
        m_toolRowOffset += horizontal ? pixels : -pixels;
        layoutToolRow();
        return;
    }
    m_bodyOffset = std::clamp(m_bodyOffset - pixels, 0, m_bodyScrollBar->GetRange() - m_bodyScrollBar->GetThumbSize());
    m_bodyScrollBar->SetThumbPosition(m_bodyOffset);
    m_body->Move(0, -m_bodyOffset, wxSIZE_ALLOW_MINUS_ONE);
}

void eContainerPane::applyColourScheme()
{
    SetOwnBackgroundColour(kPaneBackground());
    for (wxToolBar* bar : m_toolBars)
        bar->SetBackgroundColour(kToolBarBackground());
    wxWindowList children = GetChildren();
    if (m_body) {
        children.DeleteObject(m_bodyView);
        for (wxWindow* child : m_body->GetChildren())
            children.Append(child);
    }
    for (wxWindow* child : children) {
        if (child == m_toolArea)
            child->SetBackgroundColour(kToolBarBackground());
        else if (!child->IsTopLevel() && !dynamic_cast<wxScrollBar*>(child))  // its thumb would vanish
            setWindowColours(child, dynamic_cast<wxButton*>(child) ? kControlBackground() : kWindowBackground());
    }
    for (const auto& [id, iconName] : m_toolIcons)
        toolBarWith(id).SetToolNormalBitmap(id, toolBitmap(iconName));

    // Results may hold colours of the scheme.
    noteChanges({eChange::Palette});
    Refresh();
}

// Focus

void eContainerPane::setActive(bool active)
{
    if (std::exchange(m_active, active) == active)
        return;
    if (m_caption)
        m_caption->Refresh();
    if (active && !IsDescendant(FindFocus()))
        focusChild()->SetFocus();
}

wxWindow* eContainerPane::focusChild()
{
    for (wxWindow* window : {m_focusChild.get(), m_focusChildParent.get()}) {
        if (window && window->IsShown() && !window->IsBeingDeleted())
            return window;
    }
    return this;
}

void eContainerPane::setFocusChild(wxWindow* window)
{
    m_focusChild = window;
    m_focusChildParent = window && window != this ? window->GetParent() : nullptr;
}

void eContainerPane::onChildFocus(wxChildFocusEvent& event)
{
    event.Skip();

    // The event may come when the focus has already moved on; answering it would fetch the focus back.
    wxWindow* focus = FindFocus();
    if (!IsDescendant(focus))
        return;
    setFocusChild(focus);
    if (theChildrenManager.isLive(this))
        theChildrenManager.setActivePane(this);
}

// Upkeep

void eContainerPane::receive(eChange change)
{
    if (change == eChange::LoadStarting || change == eChange::Store)
        dropReaders();
    if (change == eChange::ChannelReferences)
        resolveChannels();
    onChange(change);
    if (m_rebuildTriggers.contains(change))
        noteChanges({change});
}

void eContainerPane::noteChanges(eChangeSet changes)
{
    m_pendingChanges = m_pendingChanges | changes;
    wxWakeUpIdle();
}

void eContainerPane::rebuildIfStale()
{
    if (!isStale() || m_rebuilding || isProgressRunning())
        return;
    m_rebuilding = true;
    wxON_BLOCK_EXIT_SET(m_rebuilding, false);

    // What the rebuild itself requests or sends does not start another.
    rebuild(m_pendingChanges);
    m_pendingChanges = {};
    m_seenCursorTick.reset();
    Refresh();
}

bool eContainerPane::Show(bool show)
{
    const bool changed = wxPanel::Show(show);
    if (show && IsShownOnScreen())
        rebuildIfStale();
    return changed;
}

void eContainerPane::OnInternalIdle()
{
    wxPanel::OnInternalIdle();
    if (isStale() && IsShownOnScreen())
        rebuildIfStale();
}

void eContainerPane::tick()
{
    if (IsShownOnScreen()) {
        rebuildIfStale();
        if (std::exchange(m_seenCursorTick, theLogStore.cursorTick) != theLogStore.cursorTick)
            onCursorMoved();
    } else if (isStale() && !wantsEveryTick()) {
        return;  // behind a full-size pane, with results that no longer hold
    }
    onTick();
}

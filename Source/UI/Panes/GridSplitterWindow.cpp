#include "UI/Panes/GridSplitterWindow.h"

#include "Engine/Base/Trace.h"
#include "UI/Keys/MenuItems.h"
#include "UI/Panes/CommandIds.h"
#include "UI/Panes/ContainerPane.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/WindowTools.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/menu.h>

namespace {

constexpr eRgb kEmptyDesktopColour{128, 128, 128};
constexpr eRgb kDropHighlightColour{255, 244, 103};
constexpr eSchemeColour kSashColour{{80, 80, 80}, {40, 135, 255}};

/// How far the point lies from the node's start, along its list.
int offsetInNode(const eGridNode& node, wxPoint point)
{
    return node.parent->horizontal ? point.x - node.rect.x : point.y - node.rect.y;
}

void dumpNode(const eGridNode& node, std::size_t indent)
{
    const char* kind = node.pane ? "window" : node.children.empty() ? "empty" : node.horizontal ? "x-list" : "y-list";
    const wxString pane = node.pane ? "  window: " + node.pane->typeName() + "  " + node.pane->title() : wxString();
    debugTrace("%s%s p=%i  w=%i:%s\n", wxString(' ', indent), kind, node.proportion, node.size, pane);
    for (const auto& child : node.children)
        dumpNode(*child, indent + 4);
}

}  // namespace

eGridSplitterWindow::eGridSplitterWindow(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "gridSplitter")
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(1, 1));
    Bind(wxEVT_PAINT, &eGridSplitterWindow::onPaint, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent&) { updateLayout(); });
    Bind(wxEVT_LEFT_DOWN, &eGridSplitterWindow::onLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &eGridSplitterWindow::onLeftDown, this);
    Bind(wxEVT_LEFT_UP, &eGridSplitterWindow::onLeftUp, this);
    Bind(wxEVT_RIGHT_DOWN, &eGridSplitterWindow::onRightDown, this);
    Bind(wxEVT_MOTION, &eGridSplitterWindow::onMotion, this);
    Bind(wxEVT_ENTER_WINDOW, &eGridSplitterWindow::onMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { endDrag(); });

    // Children inherit the cursor, so it must not outlast the pointer's stay on a sash.
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) {
        if (!m_draggedNode)
            showSashCursor(nullptr);
    });
}

// Desktops

eDesktopNode& eGridSplitterWindow::addDesktop(std::unique_ptr<eDesktopNode> desktop)
{
    return *m_desktops.emplace_back(std::move(desktop));
}

eDesktopNode& eGridSplitterWindow::insertDesktop(int index, std::unique_ptr<eDesktopNode> desktop)
{
    return **m_desktops.insert(m_desktops.begin() + index, std::move(desktop));
}

void eGridSplitterWindow::swapDesktops(int first, int second)
{
    std::iter_swap(m_desktops.begin() + first, m_desktops.begin() + second);
}

void eGridSplitterWindow::selectDesktop(int index)
{
    if (index < 0 || index >= std::ssize(m_desktops))
        return;
    endDrag();
    m_current = &desktop(index);
}

void eGridSplitterWindow::removeDesktop(int index)
{
    const std::vector<eContainerPane*> panes = desktop(index).collectPanes();
    if (m_current == &desktop(index))
        m_current = nullptr;
    m_desktops.erase(m_desktops.begin() + index);
    for (eContainerPane* pane : panes) {
        if (!findNodeOfPane(pane))
            releasePane(*pane);
    }
}

void eGridSplitterWindow::removeAllDesktops()
{
    endDrag();
    const std::vector<eContainerPane*> panes = collectAllPanes();
    m_current = nullptr;
    m_fullSizePane = nullptr;
    m_desktops.clear();
    for (eContainerPane* pane : panes)
        pane->Destroy();
    Refresh();
}

void eGridSplitterWindow::saveCurrentDesktopSettings()
{
    if (m_current)
        m_current->savePaneSettings();
}

// Panes

eGridNode* eGridSplitterWindow::findNodeOfPane(const eContainerPane* pane) const
{
    return m_current ? m_current->findNode(pane) : nullptr;
}

std::vector<eContainerPane*> eGridSplitterWindow::collectAllPanes() const
{
    std::vector<eContainerPane*> panes;
    for (const auto& desktop : m_desktops) {
        desktop->forEachPaneNode([&](const eGridNode& node) {
            if (std::ranges::count(panes, node.pane) == 0)
                panes.push_back(node.pane);
        });
    }
    return panes;
}

bool eGridSplitterWindow::containsPane(const eContainerPane* pane) const
{
    return std::ranges::any_of(m_desktops, [pane](const auto& desktop) { return desktop->findNode(pane) != nullptr; });
}

eContainerPane* eGridSplitterWindow::findPaneOnAnyDesktop(const wxString& type, const ePaneSettings& settings) const
{
    for (const auto& desktop : m_desktops) {
        if (eContainerPane* pane = desktop->findPane(type, settings))
            return pane;
    }
    return nullptr;
}

void eGridSplitterWindow::releasePane(eContainerPane& pane)
{
    endDrag();
    if (containsPane(&pane))
        pane.Hide();
    else
        pane.destroyLater();
}

// Layout

void eGridSplitterWindow::setFullSizePane(eContainerPane* pane)
{
    endDrag();
    m_fullSizePane = pane;
    updateLayout();
    if (m_current)
        m_current->forEachPaneNode([pane](const eGridNode& node) { node.pane->Show(!pane || node.pane == pane); });
}

void eGridSplitterWindow::updateLayout()
{
    m_layoutDue = false;
    if (!m_current)
        return;
    const wxRect area(GetClientSize());
    layOutNode(*m_current, area);
    m_current->size = area.width;
    if (m_fullSizePane)
        m_fullSizePane->SetSize(area);
    else
        m_current->forEachPaneNode([](const eGridNode& node) { node.pane->SetSize(node.rect); });
    Refresh();
}

void eGridSplitterWindow::OnInternalIdle()
{
    wxWindow::OnInternalIdle();
    if (m_layoutDue)
        updateLayout();
}

// The panes cover all but the sashes.
void eGridSplitterWindow::onPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBackground(m_current && !m_current->children.empty() ? kSashColour() : toColour(kEmptyDesktopColour));
    dc.Clear();
}

void eGridSplitterWindow::dumpLayout() const
{
    constexpr const char* kRule = "============================\n";
    debugTrace(kRule);
    if (m_current)
        dumpNode(*m_current, 0);
    debugTrace(kRule);
}

// Dragging

eGridNode* eGridSplitterWindow::sashAt(wxPoint point) const
{
    return m_current && !m_fullSizePane ? nodeBeforeSashAt(*m_current, point) : nullptr;
}

void eGridSplitterWindow::showSashCursor(const eGridNode* node)
{
    if (node)
        SetCursor(wxCursor(node->parent->horizontal ? wxCURSOR_SIZEWE : wxCURSOR_SIZENS));
    else
        SetCursor(wxNullCursor);
}

void eGridSplitterWindow::beginPaneMove(eContainerPane& pane)
{
    if (m_draggedNode || m_fullSizePane)
        return;
    m_draggedNode = findNodeOfPane(&pane);
    if (!m_draggedNode)
        return;
    m_highlight = new wxWindow(this, wxID_ANY, pane.GetPosition(), pane.GetSize(), wxBORDER_NONE, "dropHighlight");
    m_highlight->SetBackgroundColour(toColour(kDropHighlightColour));
    m_highlight->SetMinSize(wxDefaultSize);
    m_highlight->Raise();
    SetCursor(wxCursor(wxCURSOR_SIZING));
    CaptureMouse();
}

void eGridSplitterWindow::onLeftDown(wxMouseEvent& event)
{
    if (m_draggedNode)
        return;
    m_draggedNode = sashAt(event.GetPosition());
    if (!m_draggedNode)
        return;
    m_appliedLength = offsetInNode(*m_draggedNode, event.GetPosition());
    showSashCursor(m_draggedNode);
    CaptureMouse();
}

void eGridSplitterWindow::onMotion(wxMouseEvent& event)
{
    if (!m_draggedNode)
        showSashCursor(sashAt(event.GetPosition()));
    else if (event.Dragging())
        dragTo(event.GetPosition());
}

void eGridSplitterWindow::dragTo(wxPoint point)
{
    if (m_highlight) {
        m_highlight->SetSize(dropTargetAt(*m_current, *m_draggedNode, point).rect);
        return;
    }
    const int length = offsetInNode(*m_draggedNode, point);
    if (std::exchange(m_appliedLength, length) != length && resizeSash(*m_draggedNode, length, kMinPaneSize))
        m_layoutDue = true;
}

void eGridSplitterWindow::onLeftUp(wxMouseEvent& event)
{
    if (!m_draggedNode)
        return;
    if (!m_highlight) {
        dragTo(event.GetPosition());
    } else if (eDropTarget target = dropTargetAt(*m_current, *m_draggedNode, event.GetPosition());
               target.node != m_draggedNode) {
        std::unique_ptr<eGridNode> moved = removeNode(*m_draggedNode, &target.node);
        insertNode(*target.node, target.side, std::move(moved));
    }
    endDrag();
    updateLayout();
}

void eGridSplitterWindow::endDrag()
{
    if (!std::exchange(m_draggedNode, nullptr))
        return;
    if (HasCapture())
        ReleaseMouse();
    if (m_highlight)
        std::exchange(m_highlight, nullptr)->Destroy();
    showSashCursor(nullptr);
}

void eGridSplitterWindow::onRightDown(wxMouseEvent& event)
{
    if (!m_current || !m_current->children.empty())
        return;
    wxMenu menu;
    appendMenuItem(menu, kCommandAddNewPane, "Add new panel", {}, eKEY_GLOBAL_ADD_NEW_PANE);
    if (popupMenuChoice(*this, menu, event.GetPosition()) == kCommandAddNewPane)
        postFrameCommand(kCommandAddNewPane);
}

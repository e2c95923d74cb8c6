#include "UI/Widgets/TreeList/TreeListMouse.h"

#include "UI/Widgets/TreeList/TreeListCtrl.h"
#include "UI/Widgets/TreeList/TreeListMainWindow.h"

namespace {

constexpr int kRenameDelayMs = 250;  // long enough for a second click to make it a double click
constexpr int kDragThreshold = 3;

}  // namespace

eTreeListMouse::eTreeListMouse(wxTreeListCtrl2& control, wxTreeListMainWindow2& rows) : m_control(control), m_rows(rows)
{
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                             wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_MOTION,
                             wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL})
        rows.Bind(type, [this](wxMouseEvent& event) { onMouse(event); });
    m_renameTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        m_control.EditLabel(m_control.GetCurrentItem(), m_control.GetCurrentColumn());
    });
}

std::optional<wxPoint> eTreeListMouse::dragPosition() const
{
    return m_control.m_dragItem ? m_dragPosition : std::nullopt;
}

void eTreeListMouse::onMouse(wxMouseEvent& event)
{
    if (m_control.GetEventHandler()->ProcessEventLocally(event))
        return;
    event.Skip();
    if (!m_control.m_root || event.Entering() || event.Leaving() || event.GetWheelRotation() != 0)
        return;

    // Taking the focus ends an edit, whose handler may change the tree: look for the item only afterwards.
    if (event.ButtonDown())
        m_rows.SetFocus();
    if (event.ButtonDown() || event.Moving())
        m_dragStart.reset();
    if (event.Moving() && !m_dragPosition)
        return;

    const eTreeHit hit = m_rows.hitTest(event.GetPosition());
    event.Skip(event.ButtonUp() && !m_dragPosition);
    if (m_dragPosition)
        continueDrag(event, hit);
    else if (event.Dragging())
        beginDrag(event);
    else if (event.LeftDClick())
        onDoubleClick(hit);
    else if (event.ButtonUp())
        onRelease(event, hit);
    else
        onPress(event, hit);
}

void eTreeListMouse::onPress(const wxMouseEvent& event, const eTreeHit& hit)
{
    const eTreeItemRef item = hit.item;
    if (m_control.m_dragEnabled && item) {
        m_dragStart = event.GetPosition();
        m_control.m_dragItem = item;
    }

    const bool isLeft = event.GetButton() == wxMOUSE_BTN_LEFT;
    const bool isRight = event.GetButton() == wxMOUSE_BTN_RIGHT;
    const bool toggles = isLeft && (hit.flags & wxTREE_HITTEST_ONITEMBUTTON);
    m_pressSelected = (isLeft || isRight) && !toggles && !m_control.IsSelected(hit.item);
    m_lastOnSame = isLeft && !m_pressSelected && hit.item == m_control.m_curItem;
    if (toggles)
        m_control.Toggle(hit.item);
    else if (m_pressSelected)
        select(event, hit);

    if (!isLeft)
        m_control.send(isRight ? wxEVT_TREE_ITEM_RIGHT_CLICK : wxEVT_TREE_ITEM_MIDDLE_CLICK, item);
}

void eTreeListMouse::onRelease(const wxMouseEvent& event, const eTreeHit& hit)
{
    m_dragStart.reset();
    const eTreeItemRef item = hit.item;
    const bool isCurrentCell = hit.item == m_control.m_curItem && hit.column == m_control.m_curColumn;
    if (!std::exchange(m_pressSelected, false) && !event.MiddleUp() && m_control.IsSelected(hit.item) && !isCurrentCell)
        select(event, hit);

    if (event.RightUp())
        sendAt(wxEVT_TREE_ITEM_MENU, item, event);
    if (event.LeftUp() && std::exchange(m_lastOnSame, false) && item.get() == m_control.m_curItem.get() &&
        m_control.IsColumnEditable(m_control.m_curColumn) &&
        (hit.flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONOTHERCOLUMN)))
        m_renameTimer.StartOnce(kRenameDelayMs);
}

void eTreeListMouse::onDoubleClick(const eTreeHit& hit)
{
    if (hit.flags & wxTREE_HITTEST_ONITEMBUTTON)
        return;
    m_renameTimer.Stop();
    m_lastOnSame = false;
    m_pressSelected = true;
    const eTreeItemRef item = hit.item;
    if (m_control.SelectItem(hit.item) && item)
        m_control.activate(*item);
}

void eTreeListMouse::select(const wxMouseEvent& event, const eTreeHit& hit)
{
    const bool isMultiple = m_control.HasFlag(wxTR_MULTIPLE);
    eTreeItemRef anchor;
    if (event.LeftDown() && isMultiple && event.ShiftDown())
        anchor = m_control.m_shiftItem ? m_control.m_shiftItem : m_control.m_curItem;

    const eTreeItemRef item = hit.item;
    if (!m_control.SelectItem(hit.item, anchor.get(), !(isMultiple && (event.ShiftDown() || event.ControlDown()))))
        return;
    m_control.m_shiftItem = anchor;
    m_control.EnsureVisible(item.get());
    m_control.m_curColumn = m_control.HasChildren(item.get()) ? 0 : hit.column;
    m_control.setCurrent(item);
}

void eTreeListMouse::beginDrag(const wxMouseEvent& event)
{
    if (!m_dragStart || !m_control.m_dragItem)
        return;
    const wxPoint moved = event.GetPosition() - *m_dragStart;
    if (std::max(std::abs(moved.x), std::abs(moved.y)) <= kDragThreshold)
        return;

    m_dragStart.reset();
    m_dragPosition = event.GetPosition();
    wxTreeEvent begin =
        m_control.makeEvent(event.LeftIsDown() ? wxEVT_TREE_BEGIN_DRAG : wxEVT_TREE_BEGIN_RDRAG, m_control.m_dragItem);
    begin.SetPoint(event.GetPosition());
    begin.Veto();  // as the toolkit's tree sends it; the drag goes on all the same
    m_control.ProcessWindowEvent(begin);
    m_rows.Refresh();
}

void eTreeListMouse::continueDrag(const wxMouseEvent& event, const eTreeHit& hit)
{
    m_rows.Refresh();
    if (event.Dragging()) {
        m_dragPosition = event.GetPosition();
        return;
    }

    // Another button cancels the drag, and so does the deletion of its item.
    m_dragPosition.reset();
    m_lastOnSame = false;
    m_pressSelected = event.ButtonDown();
    if (!event.ButtonDown() && m_control.m_dragItem)
        sendAt(wxEVT_TREE_END_DRAG, hit.item, event);
}

void eTreeListMouse::sendAt(wxEventType type, Item* item, const wxMouseEvent& event)
{
    wxTreeEvent treeEvent = m_control.makeEvent(type, item);
    treeEvent.SetPoint(event.GetPosition());
    m_control.ProcessWindowEvent(treeEvent);
}

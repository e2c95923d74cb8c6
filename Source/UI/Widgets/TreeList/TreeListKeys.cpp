#include "UI/Widgets/TreeList/TreeListKeys.h"

#include "UI/Widgets/TreeList/TreeListCtrl.h"
#include "UI/Widgets/TreeList/TreeListMainWindow.h"

namespace {

constexpr int kTypingPauseMs = 500;

}  // namespace

eTreeListKeys::eTreeListKeys(wxTreeListCtrl2& control, wxTreeListMainWindow2& rows) : m_control(control), m_rows(rows)
{
    rows.Bind(wxEVT_CHAR, [this](wxKeyEvent& event) { onChar(event); });
}

void eTreeListKeys::onChar(wxKeyEvent& event)
{
    wxTreeEvent keyDown = m_control.makeEvent(wxEVT_TREE_KEY_DOWN, m_control.m_curItem);
    keyDown.SetKeyEvent(event);
    if (m_control.ProcessWindowEvent(keyDown))
        return;
    if (event.AltDown()) {
        event.Skip();  // to the menu bar and the mnemonics
        return;
    }

    Item* current = m_control.m_curItem;
    if (!current) {
        if (m_control.firstRow())
            m_control.SelectItem(m_control.firstRow());
        return;
    }

    if (!m_control.HasFlag(wxTR_MULTIPLE) || !event.ShiftDown())
        m_control.m_shiftItem = nullptr;
    else if (!m_control.m_shiftItem)
        m_control.m_shiftItem = current;

    if (Item* target = act(event, *current))
        moveTo(*target, event);
}

wxTreeListItem2* eTreeListKeys::act(wxKeyEvent& event, Item& current)
{
    const int key = event.GetKeyCode();
    switch (key) {
    case WXK_RETURN: m_control.activate(current); return nullptr;
    case WXK_SPACE: m_control.SelectItem(&current, {}, false); return nullptr;
    case '*':
    case WXK_MULTIPLY:
    case WXK_NUMPAD_MULTIPLY:
        current.isExpanded ? m_control.Collapse(&current) : m_control.ExpandAll(&current);
        return nullptr;
    case '+':
    case WXK_ADD:
    case WXK_NUMPAD_ADD: m_control.Expand(&current); return nullptr;
    case '-':
    case WXK_SUBTRACT:
    case WXK_NUMPAD_SUBTRACT: m_control.Collapse(&current); return nullptr;
    case WXK_BACK: return parentRow(current);
    case WXK_HOME: return m_control.firstRow();
    case WXK_END: return m_control.m_root->lastDescendant(false);
    case WXK_LEFT: return left(current);
    case WXK_RIGHT: return right(current);
    case WXK_UP: return rowAbove(current);
    case WXK_DOWN: return current.next(false);
    case WXK_PAGEUP:
    case WXK_PAGEDOWN: return pageFrom(current, key == WXK_PAGEDOWN);
    default: event.Skip(); return key > WXK_SPACE && key <= WXK_DELETE ? search(current, key) : nullptr;
    }
}

wxTreeListItem2* eTreeListKeys::left(Item& current)
{
    if (m_control.m_curColumn > 0) {
        --m_control.m_curColumn;
        return &current;
    }
    if (!current.isExpanded || !current.isExpandable())
        return parentRow(current);
    m_control.Collapse(&current);
    return nullptr;
}

wxTreeListItem2* eTreeListKeys::right(Item& current)
{
    if (current.isExpandable() && !current.isExpanded) {
        m_control.Expand(&current);
        return nullptr;
    }
    if (current.showsChildren())
        return current.child(0);
    if (m_control.m_curColumn >= m_control.GetColumnCount() - 1)
        return nullptr;
    ++m_control.m_curColumn;
    return &current;
}

wxTreeListItem2* eTreeListKeys::parentRow(const Item& item) const
{
    return m_control.isHiddenRoot(item.parent()) ? item.previousSibling() : item.parent();
}

wxTreeListItem2* eTreeListKeys::rowAbove(const Item& item) const
{
    Item* above = item.previous(false);
    return m_control.isHiddenRoot(above) ? nullptr : above;
}

wxTreeListItem2* eTreeListKeys::pageFrom(Item& current, bool down) const
{
    // The first press goes to the edge of the view; from there, a press goes a whole page.
    const int lineHeight = m_rows.metrics().lineHeight;
    const int viewHeight = m_rows.GetClientSize().y;
    const int top = m_rows.CalcUnscrolledPosition(wxPoint()).y;
    const int edge = down ? top + viewHeight - 2 * lineHeight + 1 : top;
    const auto isInside = [&](const Item& item) { return down ? item.y < edge : item.y > edge; };

    const bool toEdge = isInside(current);
    Item* item = &current;
    for (int steps = viewHeight / lineHeight - 1; toEdge ? isInside(*item) : steps > 0; --steps) {
        Item* next = down ? item->next(false) : rowAbove(*item);
        if (!next)
            break;
        item = next;
    }
    return item;
}

wxTreeListItem2* eTreeListKeys::search(Item& current, wxUniChar typed)
{
    if (!m_findTimer.IsRunning())
        m_findString.clear();
    m_findString += typed;
    m_findTimer.StartOnce(kTypingPauseMs);

    for (;; m_findString.RemoveLast()) {
        const wxTreeItemId found =
            m_control.FindItem(&current, m_findString, eFIND_IN_EXPANDED | eFIND_PREFIX | eFIND_IGNORE_CASE);
        if (found.IsOk() || m_findString.length() == 1)
            return Item::of(found);
        // The search skips the current item; typing more of its name must not lead away from it.
        if (m_control.GetItemText(&current).Lower().StartsWith(m_findString.Lower()))
            return &current;
    }
}

void eTreeListKeys::moveTo(Item& item, const wxKeyEvent& event)
{
    const eTreeItemRef target = &item;
    if (!event.ControlDown()) {
        const bool extends = m_control.m_shiftItem && m_control.m_shiftItem != &item;
        if (!m_control.SelectItem(&item, m_control.m_shiftItem.get(), !extends))
            return;
    }
    m_control.EnsureVisible(target.get());
    m_control.setCurrent(target);
}

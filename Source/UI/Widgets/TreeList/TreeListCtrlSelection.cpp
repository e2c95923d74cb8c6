// Walking, searching and selecting the control's items.

#include "UI/Widgets/TreeList/TreeListCtrl.h"
#include "UI/Widgets/TreeList/TreeListMainWindow.h"

namespace {

/// A cookie is the index of the child last answered.
int indexOf(wxTreeItemIdValue cookie)
{
    return static_cast<int>(wxPtrToUInt(cookie));
}

wxTreeItemId childAt(const wxTreeListItem2& parent, int index, wxTreeItemIdValue& cookie)
{
    cookie = wxUIntToPtr(std::clamp(index, 0, parent.childCount()));
    return parent.child(index);
}

}  // namespace

wxTreeListItem2* wxTreeListCtrl2::firstRow() const
{
    return m_root && HasFlag(wxTR_HIDE_ROOT) ? m_root->child(0) : m_root.get();
}

std::size_t wxTreeListCtrl2::GetChildrenCount(const wxTreeItemId& item, bool recursively) const
{
    return recursively ? read(item).descendantCount() : read(item).childCount();
}

wxTreeItemId wxTreeListCtrl2::GetFirstChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const
{
    return childAt(read(item), 0, cookie);
}

wxTreeItemId wxTreeListCtrl2::GetNextChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const
{
    return childAt(read(item), indexOf(cookie) + 1, cookie);
}

wxTreeItemId wxTreeListCtrl2::GetPrevChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const
{
    return childAt(read(item), indexOf(cookie) - 1, cookie);
}

wxTreeItemId wxTreeListCtrl2::GetLastChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const
{
    return childAt(read(item), read(item).childCount() - 1, cookie);
}

bool wxTreeListCtrl2::IsVisible(const wxTreeItemId& item, bool fullRow) const
{
    return item.IsOk() && m_mainWindow->isInView(read(item), fullRow);
}

wxTreeItemId wxTreeListCtrl2::GetNextVisible(const wxTreeItemId& item, bool fullRow) const
{
    wxTreeItemId next = GetNextExpanded(item);
    while (next.IsOk() && !IsVisible(next, fullRow))
        next = GetNextExpanded(next);
    return next;
}

wxTreeItemId wxTreeListCtrl2::GetPrevVisible(const wxTreeItemId& item, bool fullRow) const
{
    wxTreeItemId previous = GetPrev(item);
    while (previous.IsOk() && !IsVisible(previous, fullRow))
        previous = GetPrev(previous);
    return previous;
}

wxTreeItemId wxTreeListCtrl2::FindItem(const wxTreeItemId& item, const wxString& text, int mode) const
{
    const auto successor = [&](const wxTreeItemId& from) {
        if (mode & eFIND_IN_SIBLINGS)
            return GetNextSibling(from);
        if (mode & eFIND_IN_VISIBLE)
            return GetNextVisible(from);
        return mode & eFIND_IN_EXPANDED ? GetNextExpanded(from) : GetNext(from);
    };

    // From the item to the end, then from the top to the item, or to the end if the walk does not pass it.
    for (wxTreeItemId candidate : {successor(item), wxTreeItemId(firstRow())}) {
        for (; candidate.IsOk() && candidate != item; candidate = successor(candidate)) {
            const wxString label = GetItemText(candidate);
            if (text.IsSameAs(mode & eFIND_PREFIX ? label.Left(text.length()) : label, !(mode & eFIND_IGNORE_CASE)))
                return candidate;
        }
    }
    return {};
}

bool wxTreeListCtrl2::SelectItem(const wxTreeItemId& item, const wxTreeItemId& last, bool unselectOthers)
{
    const eTreeItemRef first = Item::of(item);
    const eTreeItemRef other = HasFlag(wxTR_MULTIPLE) ? Item::of(last) : nullptr;
    wxTreeEvent event = makeEvent(wxEVT_TREE_SEL_CHANGING, first);
    event.SetOldItem(m_curItem.get());
    if (!m_root || isVetoed(event))
        return false;

    if (!first) {
        UnselectAll();
    } else if (other && other.get() != first.get()) {
        UnselectAll();
        selectRange(*first, *other);
    } else if (unselectOthers || (!HasFlag(wxTR_MULTIPLE) && !first->isSelected)) {
        UnselectAll();
        setSelected(*first, true);
        m_selectItem = first;
        setCurrent(first);
    } else {
        setSelected(*first, !first->isSelected);
    }

    event.SetEventType(wxEVT_TREE_SEL_CHANGED);
    event.SetItem(first.get());
    ProcessWindowEvent(event);
    return true;
}

void wxTreeListCtrl2::selectRange(Item& first, Item& last)
{
    // The walk passes through collapsed items too, since an end may have been folded away.
    int endsPassed = 0;
    for (Item* item = m_root.get(); item && endsPassed < 2; item = item->next(true)) {
        const int ends = (item == &first) + (item == &last);
        endsPassed += ends;
        if (ends > 0 || (endsPassed > 0 && !item->isInsideCollapsedItem()))
            setSelected(*item, true);
    }
}

void wxTreeListCtrl2::SelectAll()
{
    if (!m_root || !HasFlag(wxTR_MULTIPLE))
        return;
    wxTreeEvent event = makeEvent(wxEVT_TREE_SEL_CHANGING, m_root.get());
    event.SetInt(-1);
    event.SetOldItem(m_curItem.get());
    if (isVetoed(event) || !m_root)
        return;
    for (Item* item = m_root->child(0); item; item = item->next(false))
        setSelected(*item, true);
    event.SetEventType(wxEVT_TREE_SEL_CHANGED);
    ProcessWindowEvent(event);
}

void wxTreeListCtrl2::Unselect()
{
    if (m_selectItem)
        setSelected(*m_selectItem, false);
}

void wxTreeListCtrl2::UnselectAll()
{
    for (Item* item = m_root.get(); item; item = item->next(true))
        setSelected(*item, false);
}

std::size_t wxTreeListCtrl2::GetSelections(wxArrayTreeItemIds& items) const
{
    items.Empty();
    for (Item* item = m_root.get(); item; item = item->next(true)) {
        if (item->isSelected)
            items.Add(item);
    }
    return items.GetCount();
}

void wxTreeListCtrl2::setSelected(Item& item, bool selected)
{
    if (std::exchange(item.isSelected, selected) == selected)
        return;
    if (!selected && m_selectItem == &item)
        m_selectItem = nullptr;
    m_mainWindow->refreshRow(&item);
}

void wxTreeListCtrl2::setCurrent(Item* item)
{
    m_mainWindow->refreshRow(std::exchange(m_curItem, item));
    m_mainWindow->refreshRow(item);
}

void wxTreeListCtrl2::activate(Item& item)
{
    const eTreeItemRef target = &item;
    if (!send(wxEVT_TREE_ITEM_ACTIVATED, target))
        Toggle(target.get());
}

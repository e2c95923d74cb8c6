#include "UI/Widgets/TreeList/TreeListItem.h"

wxTreeListItem2* wxTreeListItem2::child(int index) const
{
    return index >= 0 && index < childCount() ? m_children[index].get() : nullptr;
}

wxTreeListItem2* wxTreeListItem2::next(bool fullTree) const
{
    if (!m_children.empty() && (fullTree || isExpanded))
        return child(0);
    for (const wxTreeListItem2* item = this; item; item = item->m_parent) {
        if (wxTreeListItem2* sibling = item->nextSibling())
            return sibling;
    }
    return nullptr;
}

wxTreeListItem2* wxTreeListItem2::previous(bool fullTree) const
{
    wxTreeListItem2* sibling = previousSibling();
    return sibling ? sibling->lastDescendant(fullTree) : m_parent;
}

wxTreeListItem2* wxTreeListItem2::lastDescendant(bool fullTree)
{
    return !m_children.empty() && (fullTree || isExpanded) ? lastChild()->lastDescendant(fullTree) : this;
}

int wxTreeListItem2::descendantCount() const
{
    int count = childCount();
    for (const auto& item : m_children)
        count += item->descendantCount();
    return count;
}

bool wxTreeListItem2::isInsideCollapsedItem() const
{
    return m_parent && (!m_parent->isExpanded || m_parent->isInsideCollapsedItem());
}

int wxTreeListItem2::currentImage() const
{
    const int image = isExpanded ? images[isSelected ? wxTreeItemIcon_SelectedExpanded : wxTreeItemIcon_Expanded]
                                 : images[isSelected ? wxTreeItemIcon_Selected : wxTreeItemIcon_Normal];
    return image != kNoImage ? image : images[wxTreeItemIcon_Normal];
}

void wxTreeListItem2::insertChild(int index, std::shared_ptr<wxTreeListItem2> item)
{
    item->m_parent = this;
    m_children.insert(m_children.begin() + index, std::move(item));
    renumberFrom(index);
}

void wxTreeListItem2::removeChild(int index)
{
    m_children.erase(m_children.begin() + index);
    renumberFrom(index);
}

void wxTreeListItem2::renumberFrom(int index)
{
    for (; index < childCount(); ++index)
        m_children[index]->m_index = index;
}

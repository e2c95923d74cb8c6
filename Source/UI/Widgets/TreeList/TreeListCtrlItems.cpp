// The control's items: making, changing and deleting them.

#include "UI/Widgets/TreeList/TreeListCtrl.h"
#include "UI/Widgets/TreeList/TreeListMainWindow.h"

#include <wx/recguard.h>

const wxTreeListItem2& wxTreeListCtrl2::read(const wxTreeItemId& id)
{
    static const Item blank;
    return id.IsOk() ? *Item::of(id) : blank;
}

std::shared_ptr<wxTreeListItem2> wxTreeListCtrl2::makeItem(const wxString& text, int image, int selectedImage,
                                                           wxTreeItemData* data)
{
    m_mainWindow->markDirty();
    auto item = std::make_shared<Item>();
    item->texts.resize(std::max(GetColumnCount(), m_mainColumn + 1));
    item->texts[m_mainColumn] = text;
    item->images[wxTreeItemIcon_Normal] = image;
    item->images[wxTreeItemIcon_Selected] = selectedImage;
    item->data.reset(data);
    if (data)
        data->SetId(item.get());
    return item;
}

wxTreeItemId wxTreeListCtrl2::AddRoot(const wxString& text, int image, int selectedImage, wxTreeItemData* data)
{
    std::shared_ptr<Item> item = makeItem(text, image, selectedImage, data);
    if (m_root || GetColumnCount() == 0)
        return {};
    m_root = std::move(item);
    m_root->hasPlus = m_root->isExpanded = HasFlag(wxTR_HIDE_ROOT);
    return GetRootItem();
}

wxTreeItemId wxTreeListCtrl2::AppendItem(const wxTreeItemId& parent, const wxString& text, int image, int selectedImage,
                                         wxTreeItemData* data)
{
    return InsertItem(parent, GetChildrenCount(parent, false), text, image, selectedImage, data);
}

wxTreeItemId wxTreeListCtrl2::PrependItem(const wxTreeItemId& parent, const wxString& text, int image,
                                          int selectedImage, wxTreeItemData* data)
{
    return InsertItem(parent, std::size_t{0}, text, image, selectedImage, data);
}

wxTreeItemId wxTreeListCtrl2::InsertItem(const wxTreeItemId& parent, const wxTreeItemId& previous, const wxString& text,
                                         int image, int selectedImage, wxTreeItemData* data)
{
    const std::size_t index = GetItemParent(previous) == parent ? read(previous).indexInParent() + 1 : 0;
    return InsertItem(parent, index, text, image, selectedImage, data);
}

wxTreeItemId wxTreeListCtrl2::InsertItem(const wxTreeItemId& parent, std::size_t index, const wxString& text, int image,
                                         int selectedImage, wxTreeItemData* data)
{
    const std::shared_ptr<Item> item = makeItem(text, image, selectedImage, data);
    if (!parent.IsOk())
        return {};
    Item::of(parent)->insertChild(static_cast<int>(std::min(index, GetChildrenCount(parent, false))), item);
    return item.get();
}

void wxTreeListCtrl2::Delete(const wxTreeItemId& item)
{
    if (read(item).parent())
        deleteItem(*Item::of(item));
}

void wxTreeListCtrl2::DeleteChildren(const wxTreeItemId& item)
{
    const eTreeItemRef parent = Item::of(item);
    while (parent && parent->lastChild())
        deleteItem(*parent->lastChild());
}

void wxTreeListCtrl2::DeleteRoot()
{
    m_curItem = m_selectItem = nullptr;
    if (m_root)
        deleteItem(*m_root);
}

void wxTreeListCtrl2::deleteItem(Item& item)
{
    const eTreeItemRef doomed = &item;
    m_mainWindow->cancelEdit();
    if (doomed && m_curItem == doomed.get())
        m_curItem = item.nextSibling();
    if (doomed && m_selectItem == doomed.get()) {
        Unselect();
        SelectItem(m_curItem.get());
    }
    DeleteChildren(doomed.get());
    if (doomed)
        send(wxEVT_TREE_DELETE_ITEM, doomed);
    if (!doomed)
        return;

    m_mainWindow->markDirty();
    if (item.parent())
        item.parent()->removeChild(item.indexInParent());
    else
        m_root.reset();
}

void wxTreeListCtrl2::setExpanded(const wxTreeItemId& item, bool expanded)
{
    const eTreeItemRef target = Item::of(item);
    if (!HasChildren(item) || IsExpanded(item) == expanded || isHiddenRoot(target))
        return;
    wxTreeEvent event = makeEvent(expanded ? wxEVT_TREE_ITEM_EXPANDING : wxEVT_TREE_ITEM_COLLAPSING, target);
    if (isVetoed(event) || !target)
        return;
    target->isExpanded = expanded;
    m_mainWindow->markDirty();
    send(expanded ? wxEVT_TREE_ITEM_EXPANDED : wxEVT_TREE_ITEM_COLLAPSED, target);
}

void wxTreeListCtrl2::ExpandAll(const wxTreeItemId& item)
{
    const eTreeItemRef parent = Item::of(item);
    Expand(item);
    for (int i = 0; parent && parent->isExpanded && i < parent->childCount(); ++i)
        ExpandAll(parent->child(i));
}

void wxTreeListCtrl2::CollapseAndReset(const wxTreeItemId& item)
{
    const eTreeItemRef parent = Item::of(item);
    Collapse(item);
    DeleteChildren(parent.get());
}

void wxTreeListCtrl2::EnsureVisible(const wxTreeItemId& item)
{
    const eTreeItemRef target = Item::of(item);
    for (eTreeItemRef ancestor = read(item).parent(); ancestor; ancestor = read(ancestor.get()).parent())
        Expand(ancestor.get());
    ScrollTo(target.get());
}

void wxTreeListCtrl2::ScrollTo(const wxTreeItemId& item)
{
    if (item.IsOk())
        m_mainWindow->scrollTo(read(item));
}

void wxTreeListCtrl2::SortChildren(const wxTreeItemId& item)
{
    static wxRecursionGuardFlag sorting;
    const wxRecursionGuard guard(sorting);
    if (guard.IsInside() || read(item).childCount() < 2)
        return;
    Item::of(item)->sortChildren([this](Item* a, Item* b) { return CompareItems(a, b) < 0; });
    m_mainWindow->markDirty();
}

int wxTreeListCtrl2::CompareItems(const wxTreeItemId& a, const wxTreeItemId& b)
{
    return GetItemText(a).compare(GetItemText(b));
}

void wxTreeListCtrl2::EditLabel(const wxTreeItemId& item, int column)
{
    if (item.IsOk() && hasColumn(column))
        m_mainWindow->editLabel(*Item::of(item), column);
}

wxString wxTreeListCtrl2::GetVirtualItemText(wxTreeItemData* /*data*/, int /*column*/) const
{
    return {};
}

wxString wxTreeListCtrl2::GetItemText(const wxTreeItemId& item, int column) const
{
    if (item.IsOk() && HasFlag(wxTR_VIRTUAL_TEXT))
        return GetVirtualItemText(GetItemData(item), column);
    const std::vector<wxString>& texts = read(item).texts;
    return column >= 0 && column < std::ssize(texts) ? texts[column] : wxString();
}

int wxTreeListCtrl2::GetItemImage(const wxTreeItemId& item, int column, wxTreeItemIcon kind) const
{
    if (column == m_mainColumn)
        return read(item).images[kind];
    const std::vector<int>& images = read(item).columnImages;
    return column >= 0 && column < std::ssize(images) ? images[column] : Item::kNoImage;
}

void wxTreeListCtrl2::changeItem(const wxTreeItemId& item, const std::function<void(Item&)>& change)
{
    if (!item.IsOk())
        return;
    change(*Item::of(item));
    m_mainWindow->refreshRow(Item::of(item));
}

void wxTreeListCtrl2::SetItemText(const wxTreeItemId& item, int column, const wxString& text)
{
    changeItem(item, [&](Item& target) {
        target.texts.resize(std::max<std::size_t>(target.texts.size(), GetColumnCount()));
        if (column >= 0 && column < std::ssize(target.texts))
            target.texts[column] = text;
    });
}

void wxTreeListCtrl2::SetItemImage(const wxTreeItemId& item, int column, int image, wxTreeItemIcon kind)
{
    changeItem(item, [&](Item& target) {
        if (column == m_mainColumn) {
            target.images[kind] = image;
        } else if (hasColumn(column)) {
            target.columnImages.resize(GetColumnCount(), Item::kNoImage);
            target.columnImages[column] = image;
        }
    });
}

void wxTreeListCtrl2::SetItemData(const wxTreeItemId& item, wxTreeItemData* data)
{
    changeItem(item, [&](Item& target) {
        std::ignore = target.data.release();
        target.data.reset(data);
    });
}

void wxTreeListCtrl2::SetItemBold(const wxTreeItemId& item, bool bold)
{
    if (IsBold(item) != bold)
        changeItem(item, [&](Item& target) { target.isBold = bold; });
}

void wxTreeListCtrl2::SetItemTextColour(const wxTreeItemId& item, const wxColour& colour)
{
    changeItem(item, [&](Item& target) { target.attributes.SetTextColour(colour); });
}

void wxTreeListCtrl2::SetItemBackgroundColour(const wxTreeItemId& item, const wxColour& colour)
{
    changeItem(item, [&](Item& target) { target.attributes.SetBackgroundColour(colour); });
}

void wxTreeListCtrl2::SetItemFont(const wxTreeItemId& item, const wxFont& font)
{
    m_mainWindow->markDirty();  // the rows may need another height
    changeItem(item, [&](Item& target) { target.attributes.SetFont(font); });
}

void wxTreeListCtrl2::SetItemHasChildren(const wxTreeItemId& item, bool has)
{
    changeItem(item, [&](Item& target) { target.hasPlus = has; });
}

void wxTreeListCtrl2::SetDragItem(const wxTreeItemId& item)
{
    m_mainWindow->refreshRow(std::exchange(m_dragItem, Item::of(item)));
    m_mainWindow->refreshRow(m_dragItem);
}

#include "UI/Maths/MathTreeView.h"

#include "UI/Icons/IconRegistry.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/Scale.h"
#include "UI/Widgets/TreeList/TreeListLook.h"
#include "UI/Widgets/TreeList/TreeListMainWindow.h"

#include <algorithm>
#include <limits>

namespace {

constexpr long kStyle = wxTR_HIDE_ROOT | wxTR_MULTIPLE | wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_ROW_LINES |
                        wxTR_COLUMN_SEPARATORS | wxTR_FULL_ROW_HIGHLIGHT | wxBORDER_NONE | wxWANTS_CHARS;

// However long a formula, its column stays within what the toolkit draws and scrolls to in one piece.
constexpr int kWidestColumn = 16000;

struct ChannelIdData : wxTreeItemData {
    explicit ChannelIdData(eGroupMember shown) : element(shown) {}
    eGroupMember element;
};

}  // namespace

eMathTreeView::eMathTreeView(wxWindow* parent) : wxTreeListCtrl2(parent, wxID_ANY, kStyle)
{
    AddColumn("Name", scaledX(185));
    AddColumn("Formula", scaledX(300));
    AddColumn("Details", scaledX(200));
    AddRoot("Setup");

    std::vector<wxBitmap> images;
    images.reserve(std::size(kMathKinds));
    for (const eMathKindLook& look : kMathKinds)
        images.push_back(theIconRegistry.getBitmap(look.icon));
    setListImages(*this, images);
}

wxTreeItemId eMathTreeView::addItem(int groupId, eMathKind kind, const eMathTreeRow& row)
{
    return insertItem(groupId, kind, row, std::numeric_limits<int>::max());
}

wxTreeItemId eMathTreeView::insertItem(int groupId, eMathKind kind, const eMathTreeRow& row, int place)
{
    const wxTreeItemId parent = groupId == kTopLevel ? GetRootItem() : findItem({eMathKind::Group, groupId});
    std::size_t index = 0;
    wxTreeItemIdValue cookie{};
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child; child = GetNextChild(parent, cookie), ++index) {
        const eGroupMember other = elementOf(child);
        if (std::tie(other.kind, other.id) > std::tie(kind, place))
            break;
    }
    const wxTreeItemId item =
        InsertItem(parent, index, {}, static_cast<int>(kind), -1, new ChannelIdData({kind, row.id}));
    setTexts(item, row);
    SetItemTextColour(item, kTextColour());
    return item;
}

void eMathTreeView::setTexts(const wxTreeItemId& item, const eMathTreeRow& row)
{
    wxString formula = row.formula;
    formula.Replace("\n", " ");
    SetItemText(item, kNameColumn, row.name);
    SetItemText(item, kFormulaColumn, formula);
    SetItemText(item, kDetailsColumn, row.details);
    // A long formula or detail widens its column rather than being cut; the list then scrolls sideways to it.
    for (const int column : {kFormulaColumn, kDetailsColumn}) {
        const int need = std::min(GetMainWindow()->cellWidth(item, column), kWidestColumn);
        if (need > GetColumnWidth(column))
            SetColumnWidth(column, need);
    }
}

void eMathTreeView::moveItem(eGroupMember element, int groupId)
{
    const wxTreeItemId old = findItem(element);
    const eMathTreeRow row{element.id, GetItemText(old, kNameColumn), GetItemText(old, kFormulaColumn),
                           GetItemText(old, kDetailsColumn)};
    Delete(old);
    insertItem(groupId, element.kind, row, element.id);
}

eGroupMember eMathTreeView::elementOf(const wxTreeItemId& item) const
{
    return static_cast<const ChannelIdData*>(GetItemData(item))->element;
}

int eMathTreeView::groupAt(const wxTreeItemId& item) const
{
    if (!item || item == GetRootItem())
        return kTopLevel;
    const eGroupMember element = elementOf(item);
    return element.kind == eMathKind::Group ? element.id : groupAt(GetItemParent(item));
}

wxTreeItemId eMathTreeView::findItem(eGroupMember element) const
{
    wxTreeItemId item = GetNext(GetRootItem());
    while (item && elementOf(item) != element)
        item = GetNext(item);
    return item;
}

std::vector<eGroupMember> eMathTreeView::selectedElements() const
{
    std::vector<eGroupMember> selected;
    for (wxTreeItemId item = GetNext(GetRootItem()); item; item = GetNext(item)) {
        if (IsSelected(item))
            selected.push_back(elementOf(item));
    }
    return selected;
}

wxTreeItemId eMathTreeView::currentItem() const
{
    if (IsSelected(GetCurrentItem()))
        return GetCurrentItem();
    const std::vector<eGroupMember> selected = selectedElements();
    return selected.empty() ? wxTreeItemId() : findItem(selected.front());
}

#include "UI/Project/Lists.h"

#include "UI/Theme/Scale.h"
#include "UI/Widgets/TreeList/TreeListMainWindow.h"

namespace {

constexpr int kTitleMargin = 12;  ///< beside a column's title

struct eRowPosition : wxTreeItemData {
    explicit eRowPosition(int value) : position(value) {}
    int position;
};

void stretchColumn(wxTreeListCtrl2& list, int column, int leastWidth)
{
    int room = list.GetMainWindow()->GetClientSize().x;
    for (int other = 0; other < list.GetColumnCount(); ++other)
        room -= other == column ? 0 : list.GetColumnWidth(other);
    if (const int width = std::max(room, leastWidth); width != list.GetColumnWidth(column))
        list.SetColumnWidth(column, width);
}

}  // namespace

wxTreeListCtrl2* makeList(wxWindow* parent, std::span<const eListColumn> columns, int stretched, long extraStyle)
{
    auto* list =
        new wxTreeListCtrl2(parent, wxID_ANY, wxTR_HIDE_ROOT | wxTR_FULL_ROW_HIGHLIGHT | wxTR_NO_LINES | extraStyle);
    for (const eListColumn& column : columns)
        list->AddColumn(column.title, scaledX(column.designWidth), column.alignment);
    list->AddRoot({});
    list->SetDragEnabled(false);
    applyListColours(*list);

    const eListColumn& stretchedColumn = columns[static_cast<std::size_t>(stretched)];
    int leastWidth = list->GetColumnWidth(stretched);
    if (stretchedColumn.leastDesignWidth > 0) {
        const int title = list->GetTextExtent(stretchedColumn.title).x + scaledX(kTitleMargin);
        leastWidth = std::min(leastWidth, std::max(scaledX(stretchedColumn.leastDesignWidth), title));
    }
    list->GetMainWindow()->Bind(wxEVT_SIZE, [=](wxSizeEvent& event) {
        stretchColumn(*list, stretched, leastWidth);
        event.Skip();
    });
    return list;
}

wxTreeItemId appendListRow(wxTreeListCtrl2& list, const wxTreeItemId& parent, int position,
                           std::initializer_list<wxString> texts)
{
    const wxTreeItemId item = list.AppendItem(parent, {}, -1, -1, new eRowPosition(position));
    int column = 0;
    for (const wxString& text : texts)
        list.SetItemText(item, column++, text);
    return item;
}

int listRowOf(const wxTreeListCtrl2& list, const wxTreeItemId& item)
{
    const auto* row = static_cast<const eRowPosition*>(list.GetItemData(item));
    return row ? row->position : -1;
}

void refillList(wxTreeListCtrl2& list, const std::function<void(const wxTreeItemId&)>& fill)
{
    wxTreeListMainWindow2& rows = *list.GetMainWindow();
    const wxPoint view = rows.GetViewStart();
    {
        // Deleting the selected item selects another, and `fill` may select one: their handlers would look up rows
        // that the owner has already replaced. The owner brings its tools in line once the list is whole.
        wxEventBlocker quiet(&list, wxEVT_TREE_SEL_CHANGING);
        quiet.Block(wxEVT_TREE_SEL_CHANGED);
        list.DeleteChildren(list.GetRootItem());
        fill(list.GetRootItem());
    }
    (void)rows.rowsBetween(0, 0);  // places the rows, which gives the scroll bars their range
    rows.Scroll(view);
}

#include "UI/Project/Lists.h"

#include "UI/Theme/Scale.h"
#include "UI/Widgets/TreeList/TreeListMainWindow.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kTitleMargin = 12;  ///< beside a column's title
constexpr int kCellMargin = 2;    ///< beside a cell's text or picture
/// A column that fits its texts grows no wider than this: beyond it a text ends in an ellipsis.
constexpr int kWidestFittedColumn = 1600;

struct eRowPosition : wxTreeItemData {
    explicit eRowPosition(int value) : position(value) {}
    int position;
};

/// The widest text of a column that fits its texts, measured once for the texts the list holds: a pane that is
/// dragged wider or narrower does not measure thousands of rows again at every step.
struct eFittedWidth : wxClientData {
    int width = -1;  ///< not yet measured
};

/// A column that gives way to the stretched one, and its own width.
struct eYieldingColumn {
    int column;
    int width;
};

/// Of the column's title and of every item's text and picture in it, the text as wide as bold type makes it.
int widestContent(wxTreeListCtrl2& list, int column)
{
    wxClientDC dc(list.GetMainWindow());
    dc.SetFont(list.GetMainWindow()->GetFont().Bold());
    int imageWidth = 0;
    int imageHeight = 0;
    if (const wxImageList* images = list.GetImageList(); images && images->GetImageCount() > 0)
        images->GetSize(0, imageWidth, imageHeight);
    int widest = list.GetTextExtent(list.GetColumnText(column)).x + scaledX(kTitleMargin);
    for (wxTreeItemId item = list.GetNext(list.GetRootItem()); item.IsOk(); item = list.GetNext(item)) {
        const int text = dc.GetTextExtent(list.GetItemText(item, column)).x;
        const int image = list.GetItemImage(item, column) >= 0 ? imageWidth : 0;
        widest = std::max(widest, std::max(text, image) + scaledX(kCellMargin));
    }
    return widest;
}

void stretchColumn(wxTreeListCtrl2& list, int column, int ownWidth, int leastWidth, bool fitsItsContent,
                   std::span<const eYieldingColumn> yielding)
{
    if (fitsItsContent) {
        auto* fitted = dynamic_cast<eFittedWidth*>(list.GetMainWindow()->GetClientObject());
        if (fitted && fitted->width < 0)
            fitted->width = std::min(widestContent(list, column), scaledX(kWidestFittedColumn));
        leastWidth = std::max(leastWidth, fitted ? fitted->width : 0);
    }
    const auto roomLeft = [&] {
        int room = list.GetMainWindow()->GetClientSize().x;
        for (int other = 0; other < list.GetColumnCount(); ++other)
            room -= other == column ? 0 : list.GetColumnWidth(other);
        return room;
    };
    for (const eYieldingColumn& each : yielding)
        if (list.GetColumnWidth(each.column) != each.width)
            list.SetColumnWidth(each.column, each.width);
    int room = roomLeft();
    for (const eYieldingColumn& each : yielding) {
        if (room >= ownWidth)
            break;
        const int width =
            std::max(std::min(each.width, widestContent(list, each.column)), each.width - ownWidth + room);
        if (width != each.width)
            list.SetColumnWidth(each.column, width);
        room = roomLeft();
    }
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

    std::vector<eYieldingColumn> yielding;
    for (int column = 0; column < std::ssize(columns); ++column)
        if (columns[static_cast<std::size_t>(column)].givesWayToItsContent && column != stretched)
            yielding.push_back({column, list->GetColumnWidth(column)});
    const eListColumn& stretchedColumn = columns[static_cast<std::size_t>(stretched)];
    const int ownWidth = list->GetColumnWidth(stretched);
    int leastWidth = ownWidth;
    if (stretchedColumn.leastDesignWidth > 0) {
        const int title = list->GetTextExtent(stretchedColumn.title).x + scaledX(kTitleMargin);
        leastWidth = std::min(leastWidth, std::max(scaledX(stretchedColumn.leastDesignWidth), title));
    }
    if (stretchedColumn.fitsItsContent)
        list->GetMainWindow()->SetClientObject(new eFittedWidth);
    list->GetMainWindow()->Bind(wxEVT_SIZE, [=](wxSizeEvent& event) {
        stretchColumn(*list, stretched, ownWidth, leastWidth, stretchedColumn.fitsItsContent, yielding);
        event.Skip();
    });
    return list;
}

void fitListColumns(wxTreeListCtrl2& list)
{
    wxWindow& rows = *list.GetMainWindow();
    if (auto* fitted = dynamic_cast<eFittedWidth*>(rows.GetClientObject()))
        fitted->width = -1;
    wxSizeEvent resized(rows.GetSize(), rows.GetId());
    resized.SetEventObject(&rows);
    rows.GetEventHandler()->ProcessEvent(resized);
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

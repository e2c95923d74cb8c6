#include "UI/Widgets/TreeList/TreeListMainWindow.h"

#include "UI/Theme/DarkMode.h"
#include "UI/Theme/WindowTools.h"
#include "UI/Widgets/TreeList/TreeListCtrl.h"
#include "UI/Widgets/TreeList/TreeListEditor.h"
#include "UI/Widgets/TreeList/TreeListHeader.h"
#include "UI/Widgets/TreeList/TreeListKeys.h"
#include "UI/Widgets/TreeList/TreeListMouse.h"
#include "UI/Widgets/TreeList/TreeListPainter.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>
#include <wx/imaglist.h>
#include <wx/settings.h>

#include <utility>

namespace {

constexpr int kMargin = eTreeListMetrics::kMargin;
constexpr int kRootLineIndent = 5;
constexpr int kDefaultButtonSize = 9;
constexpr int kCellPadding = 8;

int withLeading(int height)
{
    return height + (height < 30 ? 2 : height / 10);
}

wxSize imageSize(const wxImageList* list)
{
    wxSize size;
    if (list && list->GetImageCount() > 0)
        list->GetSize(0, size.x, size.y);
    return size;
}

/// Like wxRect::Contains, but the far edges count.
bool touches(const wxRect& area, const wxPoint& point)
{
    return wxRect(area.GetPosition(), area.GetSize() + wxSize(1, 1)).Contains(point);
}

}  // namespace

wxTreeListMainWindow2::wxTreeListMainWindow2(wxTreeListCtrl2& control, const wxSize& size, long style)
    : wxScrolledCanvas(&control, wxID_ANY, wxPoint(), size, style | wxHSCROLL | wxVSCROLL, "wxTreeListMainWindow2"),
      m_control(control), m_keys(std::make_unique<eTreeListKeys>(control, *this)),
      m_mouse(std::make_unique<eTreeListMouse>(control, *this))
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(systemColour(wxSYS_COLOUR_LISTBOX));
    SetForegroundColour(systemColour(wxSYS_COLOUR_LISTBOXTEXT));
    DisableKeyboardScrolling();
    if (style & wxALWAYS_SHOW_SB)
        ShowScrollbars(wxSHOW_SB_ALWAYS, wxSHOW_SB_ALWAYS);

    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { onPaint(); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        fitScrollbarsToSize();
        event.Skip();
    });
    wantIdleEvents(*this);
    Bind(wxEVT_IDLE, [this](wxIdleEvent&) { onIdle(); });
    for (const auto& type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS}) {
        Bind(type, [this](wxFocusEvent& event) {
            Refresh();
            event.Skip();
        });
    }
}

wxTreeListMainWindow2::~wxTreeListMainWindow2()
{
    if (m_editor)
        m_editor->abandon();
}

void wxTreeListMainWindow2::markDirty()
{
    // The rows are placed again at idle time, which a change made by the heartbeat would not otherwise bring.
    if (!std::exchange(m_dirty, true))
        wxWakeUpIdle();
    m_rowsPlaced = false;
}

void wxTreeListMainWindow2::onIdle()
{
    if (m_dirty)
        updateScrollbars();
}

void wxTreeListMainWindow2::onPaint()
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(GetBackgroundColour());
    dc.Clear();
    DoPrepareDC(dc);

    const wxRect exposed = GetUpdateRegion().GetBox();
    const int top = CalcUnscrolledPosition(exposed.GetPosition()).y;
    const std::optional<wxPoint> dragPosition = m_mouse->dragPosition();
    const eTreeListPainter painter(dc, m_control, HasFocus(), dragPosition.has_value());
    for (const Item* item : rowsBetween(top, top + exposed.height))
        painter.paintRow(*item);
    if (dragPosition)
        painter.paintDraggedLabel(CalcUnscrolledPosition(*dragPosition));
}

void wxTreeListMainWindow2::refreshRow(const Item* item)
{
    if (!item || m_dirty)
        return;
    const wxSize size = GetClientSize();
    const wxRect row(0, CalcScrolledPosition(wxPoint(0, item->y)).y, size.x, rowHeight(*item) + 1);
    if (row.Intersects(wxRect(size)))
        RefreshRect(row);
}

void wxTreeListMainWindow2::ScrollWindow(int dx, int dy, const wxRect* rectangle)
{
    wxScrolledCanvas::ScrollWindow(dx, dy, rectangle);
    if (dx != 0)
        m_control.Refresh();  // the titles follow their columns
}

const eTreeListMetrics& wxTreeListMainWindow2::metrics()
{
    placeRows();
    return m_metrics;
}

void wxTreeListMainWindow2::updateMetrics()
{
    const bool hasButtonImages = m_control.GetButtonsImageList() != nullptr;
    m_metrics = {.indent = m_control.GetIndent(),
                 .hasButtons = hasButtonImages || HasFlag(wxTR_HAS_BUTTONS | wxTR_TWIST_BUTTONS),
                 .button = imageSize(m_control.GetButtonsImageList()),
                 .image = imageSize(m_control.GetImageList())};

    int height = GetCharHeight() + m_control.GetLineSpacing();
    for (const wxSize& picture : {m_metrics.image, m_metrics.button}) {
        if (picture.y > height)
            height = picture.y + m_control.GetLineSpacing();
    }
    m_metrics.lineHeight = withLeading(height);

    if (m_metrics.hasButtons && !hasButtonImages)
        m_metrics.button = {kDefaultButtonSize, kDefaultButtonSize};
    const int gap = hasButtonImages ? kMargin : eTreeListMetrics::kLineOverhang;
    m_metrics.indent = std::max(m_metrics.indent, m_metrics.button.x + gap);
}

void wxTreeListMainWindow2::placeRows()
{
    if (std::exchange(m_rowsPlaced, true))
        return;
    updateMetrics();

    const int indent = m_metrics.indent;
    const int left = m_control.GetHeaderWindow()->columnLeft(m_control.GetMainColumn()) + kMargin +
                     (HasFlag(wxTR_LINES_AT_ROOT) ? kRootLineIndent : 0) +
                     (m_metrics.hasButtons ? m_metrics.buttonRightHalf() : indent - indent / 2) -
                     (HasFlag(wxTR_HIDE_ROOT) ? indent : 0);
    const int usualTextHeight = GetCharHeight();
    m_rows.clear();
    for (Item* item = m_control.firstRow(); item; item = item->next(false)) {
        const int textHeight = item->attributes.HasFont() ? textExtent(*item, {}).y : usualTextHeight;
        item->height = withLeading(std::max(textHeight, m_metrics.image.y));
        item->x = left + indent * item->depth();
        m_metrics.lineHeight = std::max(m_metrics.lineHeight, item->height);
        m_rows.push_back(item);
    }

    m_rowsHeight = 0;
    for (Item* item : m_rows) {
        item->y = m_rowsHeight;
        m_rowsHeight += rowHeight(*item);
    }
}

void wxTreeListMainWindow2::updateScrollbars()
{
    placeRows();
    m_dirty = false;
    const wxSize unit(GetCharWidth(), m_metrics.lineHeight);
    // Columns that fit, as a stretched column does exactly, have no scroll bar; those that do not scroll to the
    // margin after the last, in whole steps.
    const int columns = m_control.GetHeaderWindow()->totalWidth();
    const bool fits = columns <= GetClientSize().x;
    const wxSize steps(fits ? 0 : (columns + kMargin + unit.x - 1) / unit.x,
                       (m_rowsHeight + unit.y + kMargin) / unit.y);
    const wxPoint start = GetViewStart();
    if (m_control.GetRootItem().IsOk())
        SetScrollbars(unit.x, unit.y, steps.x, steps.y, fits ? 0 : start.x, start.y);
    else
        SetScrollbars(0, 0, 0, 0);
    m_control.Refresh();
}

void wxTreeListMainWindow2::fitScrollbarsToSize()
{
    // A bar longer than the room that the other leaves it could not be laid out: a list that low or narrow has none
    // that way, and the wheel and the keys scroll it.
    const wxSize size = GetSize();
    const std::pair allowed{size.x >= leastScrollBarLength(*this, wxHORIZONTAL) +
                                          wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this),
                            size.y >= leastHeightForScrollBars(*this)};
    if (std::exchange(m_barsAllowed, allowed) == allowed)
        return;
    const wxScrollbarVisibility usual = HasFlag(wxALWAYS_SHOW_SB) ? wxSHOW_SB_ALWAYS : wxSHOW_SB_DEFAULT;
    ShowScrollbars(allowed.first ? usual : wxSHOW_SB_NEVER, allowed.second ? usual : wxSHOW_SB_NEVER);
}

std::span<wxTreeListItem2* const> wxTreeListMainWindow2::rowsBetween(int top, int bottom)
{
    placeRows();
    const auto first = std::partition_point(m_rows.begin(), m_rows.end(),
                                            [&](const Item* item) { return item->y + rowHeight(*item) < top; });
    return {first, std::partition_point(first, m_rows.end(), [&](const Item* item) { return item->y <= bottom; })};
}

int wxTreeListMainWindow2::rowHeight(const Item& item) const
{
    return HasFlag(wxTR_HAS_VARIABLE_ROW_HEIGHT) ? item.height : m_metrics.lineHeight;
}

wxFont wxTreeListMainWindow2::fontOf(const Item& item) const
{
    if (item.attributes.HasFont())
        return item.attributes.GetFont();
    return item.isBold ? GetFont().Bold() : GetFont();
}

wxSize wxTreeListMainWindow2::textExtent(const Item& item, const wxString& text) const
{
    const wxFont font = fontOf(item);
    wxSize size;
    GetTextExtent(text.empty() ? " " : text, &size.x, &size.y, nullptr, nullptr, &font);
    return size;
}

eTreeCell wxTreeListMainWindow2::cell(const Item& item, int column)
{
    placeRows();
    const wxTreeItemId id(const_cast<Item*>(&item));
    eTreeCell content{.text = m_control.GetItemText(id, column)};
    content.textSize = textExtent(item, content.text);
    if (column == m_control.GetMainColumn()) {
        content.image = item.currentImage();
        content.imageX = item.x + kMargin +
                         (m_metrics.hasButtons ? m_metrics.buttonRightHalf() + eTreeListMetrics::kLineOverhang
                                               : -m_metrics.indent / 2);
    } else {
        content.image = m_control.GetItemImage(id, column);
        content.imageX = m_control.GetHeaderWindow()->columnLeft(column) + kMargin;
    }
    const wxImageList* images = m_control.GetImageList();
    if (!images || content.image >= images->GetImageCount())
        content.image = Item::kNoImage;

    const wxTreeListColumnInfo2& info = m_control.GetColumn(column);
    const int imageWidth = content.image >= 0 ? m_metrics.image.x + kMargin : 0;
    const int separator = HasFlag(wxTR_COLUMN_SEPARATORS) ? 1 : 0;
    const int spare = std::max(info.width - imageWidth - content.textSize.x - separator - kMargin, 0);
    content.imageX += info.alignment == wxALIGN_RIGHT ? spare : info.alignment == wxALIGN_CENTER ? spare / 2 : 0;
    content.textX = content.imageX + imageWidth;
    return content;
}

int wxTreeListMainWindow2::labelWidth(const eTreeCell& mainCell) const
{
    return m_metrics.image.x + kMargin + mainCell.textSize.x;
}

wxRect wxTreeListMainWindow2::buttonRect(const Item& item) const
{
    return {wxPoint(item.x, item.y + rowHeight(item) / 2) - m_metrics.button / 2, m_metrics.button};
}

eTreeHit wxTreeListMainWindow2::hitTest(const wxPoint& client)
{
    const wxSize size = GetSize();
    const int outside = (client.x < 0 ? wxTREE_HITTEST_TOLEFT : 0) | (client.x > size.x ? wxTREE_HITTEST_TORIGHT : 0) |
                        (client.y < 0 ? wxTREE_HITTEST_ABOVE : 0) | (client.y > size.y ? wxTREE_HITTEST_BELOW : 0);
    if (outside)
        return {.flags = outside};

    const wxPoint point = CalcUnscrolledPosition(client);
    const std::span<Item* const> rows = rowsBetween(point.y, point.y);
    const wxTreeListHeaderWindow2& header = *m_control.GetHeaderWindow();
    if (rows.empty() || point.x > header.totalWidth())
        return {.flags = wxTREE_HITTEST_NOWHERE};

    Item& item = *rows.front();
    const int column = header.columnAt(point.x);
    const int half =
        point.y < item.y + rowHeight(item) / 2 ? wxTREE_HITTEST_ONITEMUPPERPART : wxTREE_HITTEST_ONITEMLOWERPART;
    return {&item, half | partAt(item, point, column), column};
}

int wxTreeListMainWindow2::partAt(const Item& item, const wxPoint& point, int column)
{
    if (item.isExpandable() && m_metrics.hasButtons && touches(buttonRect(item), point))
        return wxTREE_HITTEST_ONITEMBUTTON;

    const int mainColumn = m_control.GetMainColumn();
    const eTreeCell label = cell(item, mainColumn);
    const wxSize image = m_metrics.image;
    const wxPoint imageCorner(label.textX - image.x - kMargin, item.y + rowHeight(item) / 2 - image.y / 2);
    if (image.x > 0 && touches(wxRect(imageCorner, image), point))
        return wxTREE_HITTEST_ONITEMICON;

    const int labelEnd = label.textX + labelWidth(label);
    if (point.x >= label.textX && point.x <= labelEnd)
        return wxTREE_HITTEST_ONITEMLABEL;
    if (point.x < item.x)
        return wxTREE_HITTEST_ONITEMINDENT;
    if (point.x > labelEnd && point.x <= m_control.GetHeaderWindow()->columnLeft(mainColumn + 1))
        return wxTREE_HITTEST_ONITEMRIGHT;
    return column >= 0 && column != mainColumn ? wxTREE_HITTEST_ONOTHERCOLUMN : 0;
}

wxRect wxTreeListMainWindow2::boundingRect(const Item& item)
{
    const int width = labelWidth(cell(item, m_control.GetMainColumn()));
    return {CalcScrolledPosition(wxPoint(item.x, item.y)), wxSize(width, rowHeight(item))};
}

bool wxTreeListMainWindow2::isInView(const Item& item, bool fullRow)
{
    if (item.isInsideCollapsedItem() || m_control.isHiddenRoot(&item))
        return false;
    placeRows();
    const wxSize size = GetClientSize();
    const wxPoint corner = CalcScrolledPosition(wxPoint(item.x, item.y));
    if (corner.y + rowHeight(item) <= 0 || corner.y > size.y)
        return false;
    return fullRow || (corner.x + boundingRect(item).width >= 1 && corner.x <= size.x);
}

void wxTreeListMainWindow2::scrollTo(const Item& item)
{
    if (m_dirty)
        updateScrollbars();
    const int unit = m_metrics.lineHeight;
    const int top = GetViewStart().y * unit;
    const int overhang = item.y + rowHeight(item) - GetClientSize().y;
    if (item.y <= top + kMargin)
        Scroll(wxDefaultCoord, item.y / unit);
    else if (overhang > top)
        Scroll(wxDefaultCoord, std::min(overhang + unit + kMargin, item.y) / unit);
}

int wxTreeListMainWindow2::fitColumnWidth(int column)
{
    placeRows();
    const int limit = GetClientSize().x;
    int widest = 0;
    for (Item* item : m_rows) {
        int width = textExtent(*item, m_control.GetItemText(item, column)).x + kCellPadding;
        if (column == m_control.GetMainColumn()) {
            width += kMargin + (HasFlag(wxTR_LINES_AT_ROOT) ? kRootLineIndent : 0) +
                     (m_metrics.hasButtons ? m_metrics.button.x + eTreeListMetrics::kLineOverhang : 0) +
                     (item->currentImage() >= 0 ? m_metrics.image.x : 0) +
                     m_metrics.indent * (item->depth() - (HasFlag(wxTR_HIDE_ROOT) ? 1 : 0));
        }
        widest = std::max(widest, width);
        if (widest > limit)
            return limit;
    }
    return widest;
}

int wxTreeListMainWindow2::cellWidth(const wxTreeItemId& item, int column) const
{
    if (!item.IsOk())
        return 0;
    return textExtent(*Item::of(item), m_control.GetItemText(item, column)).x + kCellPadding;
}

void wxTreeListMainWindow2::editLabel(Item& item, int column)
{
    const eTreeItemRef target = &item;
    cancelEdit();
    if (!target)
        return;
    wxTreeEvent event = m_control.makeEvent(wxEVT_TREE_BEGIN_LABEL_EDIT, target);
    event.SetInt(column);
    m_control.ProcessWindowEvent(event);
    if (event.IsAllowed() && target)
        m_editor = new wxEditTextCtrl2(m_control, item, column, editorRect(item, column));
}

wxRect wxTreeListMainWindow2::editorRect(const Item& item, int column)
{
    const eTreeCell content = cell(item, column);
    const bool isMain = column == m_control.GetMainColumn();
    const int alignment = m_control.GetColumnAlignment(column);
    const int shift = alignment == wxALIGN_LEFT || alignment == wxALIGN_CENTER ? 1 : 0;
    const int left = isMain ? content.textX - kMargin : m_control.GetHeaderWindow()->columnLeft(column);
    const int width = isMain ? labelWidth(content) : m_control.GetColumnWidth(column);
    return {CalcScrolledPosition(wxPoint(left - shift - kMargin, item.y - 1)),
            wxSize(width + kCellPadding, item.height + 3)};
}

void wxTreeListMainWindow2::cancelEdit()
{
    if (m_editor)
        m_editor->FinishEdit(true);
}

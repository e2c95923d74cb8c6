#include "UI/Widgets/TreeList/TreeListPainter.h"

#include "UI/Theme/Colours.h"
#include "UI/Theme/DarkMode.h"
#include "UI/Widgets/TreeList/TreeListCtrl.h"
#include "UI/Widgets/TreeList/TreeListHeader.h"
#include "UI/Widgets/TreeList/TreeListMainWindow.h"

#include <wx/control.h>
#include <wx/dc.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>

namespace {

// A selected row's colours, dark and light. Each pair of background and text has at least 4.5:1 contrast, focused
// or not, so that the selected row reads as well as the others.
constexpr eSchemeColour kSelection{{0, 122, 204}, {0, 95, 184}};
constexpr eSchemeColour kSelectionText{{255, 255, 255}, {255, 255, 255}};
constexpr eSchemeColour kInactiveSelection{{60, 60, 60}, {204, 204, 204}};
constexpr eSchemeColour kInactiveSelectionText{{230, 230, 230}, {0, 0, 0}};
/// The column that the keys edit, within a selected row.
constexpr eSchemeColour kCurrentCell{{0, 122, 204}, {255, 128, 0}};
constexpr eSchemeColour kCurrentCellText{{255, 255, 255}, {0, 0, 0}};
constexpr eRgb kDarkGrid{50, 50, 50};
constexpr eRgb kTreeLine{128, 128, 128};

[[nodiscard]] eRgb inScheme(const eSchemeColour& colour, bool isDark)
{
    return isDark ? colour.dark : colour.light;
}

}  // namespace

eTreeListPainter::eTreeListPainter(wxDC& dc, const wxTreeListCtrl2& control, bool hasFocus, bool isDragging)
    : m_dc(dc), m_control(control), m_header(*control.GetHeaderWindow()), m_rows(*control.GetMainWindow()),
      m_hasFocus(hasFocus), m_isActive(hasFocus && !isDragging)
{
    m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

eTreeListPainter::eLook eTreeListPainter::selectionLook(bool isCurrentCell) const
{
    const bool isDark = m_control.m_darkMode;
    if (!m_isActive)
        return {inScheme(kInactiveSelection, isDark), inScheme(kInactiveSelectionText, isDark)};
    if (isCurrentCell)
        return {inScheme(kCurrentCell, isDark), inScheme(kCurrentCellText, isDark)};
    return {inScheme(kSelection, isDark), inScheme(kSelectionText, isDark)};
}

bool eTreeListPainter::isCurrentCell(const Item& item, int column) const
{
    return m_control.HasFlag(wxTR_FULL_ROW_HIGHLIGHT) && item.isSelected && column == m_control.GetCurrentColumn() &&
           !m_control.m_fullRowHighlight;
}

wxColour eTreeListPainter::gridColour() const
{
    return m_control.m_darkMode ? toColour(kDarkGrid) : systemColour(wxSYS_COLOUR_3DLIGHT);
}

void eTreeListPainter::paintRow(const Item& item) const
{
    wxRect row(0, item.y, m_header.totalWidth(), m_rows.rowHeight(item));
    if (m_control.HasFlag(wxTR_ROW_LINES)) {
        m_dc.SetPen(gridColour());
        for (const int y : {row.y, row.y + row.height})
            m_dc.DrawLine(0, y, row.width, y);
    }
    if (m_control.HasFlag(wxTR_FULL_ROW_HIGHLIGHT))
        paintHighlight(item, row, true);

    m_dc.SetFont(m_rows.fontOf(item));
    for (int column = 0; column < m_header.columnCount(); ++column) {
        if (m_header.column(column).shown)
            paintCell(item, column, row);
    }

    const int mainColumn = m_control.GetMainColumn();
    const wxDCClipper clipper(m_dc, m_header.columnLeft(mainColumn), row.y, m_header.column(mainColumn).width,
                              row.height);
    if (!m_control.HasFlag(wxTR_NO_LINES))
        paintTreeLines(item, row);
    if (item.isExpandable() && m_rows.metrics().hasButtons)
        paintButton(item);
}

void eTreeListPainter::paintHighlight(const Item& item, const wxRect& area, bool isFullRow) const
{
    const bool isDark = m_control.m_darkMode;
    bool outlined = m_hasFocus && m_control.m_curItem == &item;
    if (!item.isSelected) {
        const wxItemAttr& attributes = item.attributes;
        m_dc.SetBrush(attributes.HasBackgroundColour() ? attributes.GetBackgroundColour()
                                                       : m_rows.GetBackgroundColour());
    } else {
        m_dc.SetBrush(toColour(selectionLook(false).background));
        outlined = m_isActive && !(isFullRow && isDark);
    }
    m_dc.SetPen(outlined ? *wxBLACK_PEN : *wxTRANSPARENT_PEN);
    const int rowLine = m_control.HasFlag(wxTR_ROW_LINES) ? 1 : 0;
    m_dc.DrawRectangle(area.x, area.y + rowLine, area.width, area.height - rowLine);
}

void eTreeListPainter::paintCell(const Item& item, int column, const wxRect& row) const
{
    const wxRect area(m_header.columnLeft(column), row.y, m_header.column(column).width, row.height);
    const bool isTopLevel = !item.parent() || m_control.isHiddenRoot(item.parent());
    const bool spansTheRow = m_control.m_fullRowHighlight && isTopLevel;
    const wxDCClipper clipper(m_dc, spansTheRow ? row : area);
    const eTreeCell content = m_rows.cell(item, column);

    const bool isFullRow = m_control.HasFlag(wxTR_FULL_ROW_HIGHLIGHT);
    const bool isMain = column == m_control.GetMainColumn();
    if (!isFullRow && isMain) {
        paintHighlight(item, wxRect(content.textX, row.y, content.textSize.x, row.height), false);
    } else if (isCurrentCell(item, column)) {
        const int rowLine = m_control.HasFlag(wxTR_ROW_LINES) ? 1 : 0;
        m_dc.SetBrush(toColour(selectionLook(true).background));
        m_dc.SetPen(*wxTRANSPARENT_PEN);
        m_dc.DrawRectangle(area.x, area.y + rowLine, area.width, area.height - rowLine);
    }

    const auto centredTop = [&](int height) { return row.y + std::max((row.height - height) / 2, 0); };
    if (content.image >= 0) {
        m_control.GetImageList()->Draw(content.image, m_dc, content.imageX, centredTop(m_rows.metrics().image.y),
                                       wxIMAGELIST_DRAW_TRANSPARENT);
    }
    if (item.isSelected && (isFullRow || isMain))
        m_dc.SetTextForeground(toColour(selectionLook(isCurrentCell(item, column)).text));
    else
        m_dc.SetTextForeground(item.attributes.HasTextColour() ? item.attributes.GetTextColour()
                                                               : m_rows.GetForegroundColour());
    // A text wider than its cell ends in "..." rather than being cut mid-letter.
    const int room = area.x + area.width - (m_control.HasFlag(wxTR_COLUMN_SEPARATORS) ? 1 : 0) - content.textX;
    const wxString shown =
        spansTheRow || content.textSize.x <= room
            ? content.text
            : wxControl::Ellipsize(content.text, m_dc, wxELLIPSIZE_END, std::max(room, 0), wxELLIPSIZE_FLAGS_NONE);
    m_dc.DrawText(shown, content.textX, centredTop(content.textSize.y));

    if (m_control.HasFlag(wxTR_COLUMN_SEPARATORS)) {
        m_dc.SetPen(gridColour());
        m_dc.DrawLine(area.GetRight(), row.y, area.GetRight(), row.y + row.height);
    }
}

void eTreeListPainter::paintTreeLines(const Item& item, const wxRect& row) const
{
    const eTreeListMetrics& metrics = m_rows.metrics();
    const int middle = row.y + row.height / 2;
    const int bottom = row.y + row.height;
    m_dc.SetPen(wxPen(toColour(kTreeLine), 1, wxPENSTYLE_DOT));

    const int left =
        std::max(item.x - metrics.indent, m_header.columnLeft(m_control.GetMainColumn()) + metrics.kMargin);
    const int afterButton = item.x + metrics.buttonRightHalf();
    if (!metrics.hasButtons) {
        m_dc.DrawLine(left, middle, item.x - metrics.indent / 2, middle);
    } else if (item.isExpandable()) {
        m_dc.DrawLine(left, middle, item.x - metrics.button.x / 2, middle);
        m_dc.DrawLine(afterButton, middle, afterButton + metrics.kLineOverhang, middle);
    } else {
        m_dc.DrawLine(left, middle, afterButton + metrics.kLineOverhang, middle);
    }

    // This row's share of each line that runs from a parent down to its last child.
    if (item.showsChildren())
        m_dc.DrawLine(item.x, metrics.image.x > 0 ? middle + metrics.image.y / 2 : bottom, item.x, bottom);
    for (const Item* link = &item; link->parent() && !m_control.isHiddenRoot(link->parent()); link = link->parent()) {
        if (link->nextSibling() || link == &item)
            m_dc.DrawLine(link->parent()->x, row.y, link->parent()->x, link->nextSibling() ? bottom : middle);
    }
}

void eTreeListPainter::paintButton(const Item& item) const
{
    const wxRect button = m_rows.buttonRect(item);
    if (wxImageList* images = m_control.GetButtonsImageList()) {
        const int image = (item.isExpanded ? 2 : 0) + (item.isSelected ? 1 : 0);
        if (image < images->GetImageCount())
            images->Draw(image, m_dc, button.x + eTreeListMetrics::kMargin, button.y, wxIMAGELIST_DRAW_TRANSPARENT);
    } else if (m_control.HasFlag(wxTR_TWIST_BUTTONS)) {
        const int back = button.width / 3;
        const int reach = button.width / 2 + 1;
        const wxPoint pointingRight[] = {{-back, -reach}, {-back, reach}, {reach - back, 0}};
        const wxPoint pointingDown[] = {{-reach, -back}, {reach, -back}, {0, reach - back}};
        m_dc.SetPen(*wxBLACK_PEN);
        m_dc.SetBrush(systemColour(wxSYS_COLOUR_HIGHLIGHT));
        m_dc.DrawPolygon(3, item.isExpanded ? pointingDown : pointingRight, item.x, button.y + button.height / 2);
    } else {
        wxRendererNative::GetDefault().DrawTreeItemButton(&m_rows, m_dc, button,
                                                          item.isExpanded ? wxCONTROL_EXPANDED : wxCONTROL_NONE);
    }
}

void eTreeListPainter::paintDraggedLabel(const wxPoint& pointer) const
{
    constexpr int kPointerWidth = 14;
    constexpr int kPadding = 3;
    const wxString text = m_control.GetItemText(m_control.GetDragItem(), 0);
    m_dc.SetFont(m_rows.GetFont());
    const wxRect label(pointer + wxPoint(kPointerWidth, 0), m_dc.GetTextExtent(text));
    m_dc.SetPen(toColour(kTreeLine));
    m_dc.SetBrush(m_rows.GetBackgroundColour());
    m_dc.DrawRectangle(label.Inflate(kPadding, kPadding));
    m_dc.SetTextForeground(m_rows.GetForegroundColour());
    m_dc.DrawText(text, label.GetPosition());
}

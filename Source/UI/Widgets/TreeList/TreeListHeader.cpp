#include "UI/Widgets/TreeList/TreeListHeader.h"

#include "UI/Theme/DarkMode.h"
#include "UI/Widgets/TreeList/TreeListCtrl.h"
#include "UI/Widgets/TreeList/TreeListMainWindow.h"

#include <wx/dcbuffer.h>
#include <wx/imaglist.h>
#include <wx/listbase.h>
#include <wx/renderer.h>

namespace {

constexpr int kBorderReach = 2;
constexpr int kMinimumDraggedWidth = 7;

}  // namespace

wxTreeListHeaderWindow2::wxTreeListHeaderWindow2(wxTreeListCtrl2& control, wxTreeListMainWindow2& rows)
    : wxWindow(&control, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "wxTreeListCtrl2columntitles"),
      m_control(control), m_rows(rows)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(systemColour(wxSYS_COLOUR_BTNFACE));
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { onPaint(); });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { m_rows.SetFocus(); });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_resizeColumn = -1; });
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_UP, wxEVT_MIDDLE_UP,
                             wxEVT_MOTION, wxEVT_LEAVE_WINDOW})
        Bind(type, &wxTreeListHeaderWindow2::onMouse, this);
}

const wxTreeListColumnInfo2& wxTreeListHeaderWindow2::column(int index) const
{
    static const wxTreeListColumnInfo2 none;
    return contains(index) ? m_columns[index] : none;
}

void wxTreeListHeaderWindow2::setColumn(int index, const wxTreeListColumnInfo2& info)
{
    if (!contains(index))
        return;
    m_columns[index] = info;
    columnsChanged();
}

void wxTreeListHeaderWindow2::insertColumn(int before, const wxTreeListColumnInfo2& info)
{
    m_columns.insert(m_columns.begin() + before, info);
    columnsChanged();
}

void wxTreeListHeaderWindow2::removeColumn(int index)
{
    if (!contains(index))
        return;
    m_columns.erase(m_columns.begin() + index);
    columnsChanged();
}

void wxTreeListHeaderWindow2::setWidth(int index, int width)
{
    wxTreeListColumnInfo2 info = column(index);
    info.width = width;
    setColumn(index, info);
}

void wxTreeListHeaderWindow2::columnsChanged()
{
    m_rows.markDirty();
    Refresh();
}

int wxTreeListHeaderWindow2::columnLeft(int index) const
{
    int left = 0;
    for (int i = 0; i < std::min(index, columnCount()); ++i)
        left += m_columns[i].shown ? m_columns[i].width : 0;
    return left;
}

int wxTreeListHeaderWindow2::columnAt(int x) const
{
    for (int i = 0; i < columnCount(); ++i) {
        if (m_columns[i].shown && x < columnLeft(i + 1))
            return i;
    }
    return -1;
}

int wxTreeListHeaderWindow2::borderAt(int x) const
{
    const int index = columnAt(x - kBorderReach - 1);
    return index >= 0 && columnLeft(index + 1) - x <= kBorderReach ? index : -1;
}

void wxTreeListHeaderWindow2::onPaint()
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(GetBackgroundColour());
    dc.Clear();

    const wxSize size = GetClientSize();
    const wxImageList* images = m_control.GetImageList();
    int x = m_rows.CalcScrolledPosition(wxPoint()).x;
    for (int i = 0; i < columnCount() && x < size.x; ++i) {
        const wxTreeListColumnInfo2& info = m_columns[i];
        if (!info.shown || info.width <= 0)
            continue;
        wxHeaderButtonParams label;
        label.m_labelText = info.text;
        label.m_labelFont = GetFont();
        label.m_labelColour = systemColour(wxSYS_COLOUR_WINDOWTEXT);
        label.m_labelAlignment = info.alignment;
        if (images && info.image >= 0 && info.image < images->GetImageCount())
            label.m_labelBitmap = images->GetBitmap(info.image);
        wxRendererNative::Get().DrawHeaderButton(this, dc, wxRect(x, 0, info.width, size.y),
                                                 i == m_hotColumn ? wxCONTROL_CURRENT : wxCONTROL_NONE,
                                                 wxHDR_SORT_ICON_NONE, &label);
        x += info.width;
    }
    if (x < size.x)
        wxRendererNative::Get().DrawHeaderButton(this, dc, wxRect(x, 0, size.x - x, size.y));
}

void wxTreeListHeaderWindow2::onMouse(wxMouseEvent& event)
{
    const int x = m_rows.CalcUnscrolledPosition(event.GetPosition()).x;
    if (event.Moving() || event.Leaving()) {
        const int hot = event.Leaving() ? -1 : columnAt(x);
        if (std::exchange(m_hotColumn, hot) != hot)
            Refresh();
    }
    if (m_resizeColumn >= 0) {
        resize(event, x);
        return;
    }

    const int border = borderAt(x);
    const int pointed = border >= 0 ? border : columnAt(std::min(x, totalWidth() - 1));
    if (event.LeftDown() && border >= 0) {
        m_resizeColumn = border;
        if (!HasCapture())
            CaptureMouse();
        send(wxEVT_LIST_COL_BEGIN_DRAG, border, event);
    } else if (event.LeftDClick() && border >= 0) {
        setWidth(border, std::max(m_rows.fitColumnWidth(border), kMinimumDraggedWidth));
    } else if (event.LeftDown() || event.RightUp()) {
        send(event.LeftDown() ? wxEVT_LIST_COL_CLICK : wxEVT_LIST_COL_RIGHT_CLICK, pointed, event);
    } else if (event.Moving() && std::exchange(m_showsResizeCursor, border >= 0) != (border >= 0)) {
        SetCursor(border >= 0 ? wxCursor(wxCURSOR_SIZEWE) : wxNullCursor);
    }
}

void wxTreeListHeaderWindow2::resize(const wxMouseEvent& event, int x)
{
    const int index = m_resizeColumn;
    if (event.Dragging())
        setWidth(index, std::max(x - columnLeft(index), kMinimumDraggedWidth));
    send(wxEVT_LIST_COL_DRAGGING, index, event);
    if (!event.ButtonUp())
        return;
    m_resizeColumn = -1;
    if (HasCapture())
        ReleaseMouse();
    send(wxEVT_LIST_COL_END_DRAG, index, event);
}

void wxTreeListHeaderWindow2::send(wxEventType type, int index, const wxMouseEvent& mouse)
{
    wxListEvent event(type, m_control.GetId());
    event.SetEventObject(&m_control);
    event.SetColumn(index);
    event.SetPoint(mouse.GetPosition() - wxPoint(0, GetSize().y));
    m_control.ProcessWindowEvent(event);
}

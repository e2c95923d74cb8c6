// The control as a window: its children, its columns and its appearance.

#include "UI/Widgets/TreeList/TreeListCtrl.h"

#include "UI/Theme/Scale.h"
#include "UI/Widgets/TreeList/TreeListHeader.h"
#include "UI/Widgets/TreeList/TreeListMainWindow.h"

#include <wx/renderer.h>

wxTreeListCtrl2::~wxTreeListCtrl2()
{
    // The children read this object's members, so they go first.
    DestroyChildren();
}

bool wxTreeListCtrl2::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                             const wxValidator& validator, const wxString& name)
{
    if (!wxControl::Create(parent, id, position, size, style & ~(wxVSCROLL | wxHSCROLL), validator, name))
        return false;
    m_mainWindow = new wxTreeListMainWindow2(*this, size, (style & ~wxBORDER_MASK) | wxWANTS_CHARS);
    m_mainWindow->SetValidator(validator);
    m_header = new wxTreeListHeaderWindow2(*this, *m_mainWindow);
    if (style & wxTR_FOOTER_ROW)
        m_footer = new wxTreeListHeaderWindow2(*this, *m_mainWindow);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        layoutChildren();
        event.Skip();
    });
    updateHeaderHeight();
    return true;
}

wxSize wxTreeListCtrl2::DoGetBestSize() const
{
    return {200, 200};
}

void wxTreeListCtrl2::updateHeaderHeight()
{
    const int buttonHeight = wxRendererNative::Get().GetHeaderButtonHeight(m_header);
    const int height = std::max(scaledX(2 + buttonHeight * 4 / 5), m_header->GetCharHeight() + 4);
    if (std::exchange(m_headerHeight, height) != height)
        layoutChildren();
}

void wxTreeListCtrl2::layoutChildren()
{
    const wxSize size = GetClientSize();
    const int titleRows = m_footer ? 2 : 1;
    m_header->SetSize(0, 0, size.x, m_headerHeight);
    m_mainWindow->SetSize(0, m_headerHeight, size.x, std::max(size.y - titleRows * m_headerHeight, 0));
    if (m_footer)
        m_footer->SetSize(0, size.y - m_headerHeight, size.x, m_headerHeight);
    Refresh();
}

void wxTreeListCtrl2::AddColumn(const wxString& text, int width, int alignment, int image, bool shown, bool editable)
{
    AddColumnInfo(
        {.text = text, .width = width, .alignment = alignment, .image = image, .shown = shown, .editable = editable});
}

void wxTreeListCtrl2::AddColumnInfo(const wxTreeListColumnInfo2& info)
{
    m_header->insertColumn(GetColumnCount(), info);
}

void wxTreeListCtrl2::InsertColumn(int before, const wxTreeListColumnInfo2& info)
{
    if (hasColumn(before))
        m_header->insertColumn(before, info);
}

void wxTreeListCtrl2::RemoveColumn(int column)
{
    m_header->removeColumn(column);
}

int wxTreeListCtrl2::GetColumnCount() const
{
    return m_header->columnCount();
}

const wxTreeListColumnInfo2& wxTreeListCtrl2::GetColumn(int column) const
{
    return m_header->column(column);
}

void wxTreeListCtrl2::SetColumn(int column, const wxTreeListColumnInfo2& info)
{
    m_header->setColumn(column, info);
}

void wxTreeListCtrl2::SetMainColumn(int column)
{
    if (!hasColumn(column))
        return;
    m_mainColumn = column;
    m_mainWindow->markDirty();
}

void wxTreeListCtrl2::AddFooterColumnInfo(const wxTreeListColumnInfo2& info)
{
    if (m_footer)
        m_footer->insertColumn(m_footer->columnCount(), info);
}

void wxTreeListCtrl2::SetFooterColumnText(int column, const wxString& text)
{
    if (!m_footer)
        return;
    Column info = m_footer->column(column);
    info.text = text;
    m_footer->setColumn(column, info);
}

wxTreeItemId wxTreeListCtrl2::HitTest(const wxPoint& point, int& flags, int& column) const
{
    const eTreeHit hit = m_mainWindow->hitTest(point - m_mainWindow->GetPosition());
    flags = hit.flags;
    column = hit.column;
    return hit.item;
}

bool wxTreeListCtrl2::GetBoundingRect(const wxTreeItemId& item, wxRect& rectangle, bool /*textOnly*/) const
{
    if (item.IsOk())
        rectangle = m_mainWindow->boundingRect(read(item));
    return item.IsOk();
}

bool wxTreeListCtrl2::GetBoundingRect(const wxTreeItemId& item, wxRect& rectangle, int column, bool textOnly) const
{
    if (!GetBoundingRect(item, rectangle, textOnly))
        return false;
    if (hasColumn(column)) {
        rectangle.x += m_header->columnLeft(column);
        rectangle.width = GetColumnWidth(column);
    }
    return true;
}

void wxTreeListCtrl2::SetImageList(wxImageList* list)
{
    m_images.SetImageList(list);
    m_mainWindow->markDirty();
}

void wxTreeListCtrl2::AssignImageList(wxImageList* list)
{
    m_images.AssignImageList(list);
    m_mainWindow->markDirty();
}

void wxTreeListCtrl2::SetButtonsImageList(wxImageList* list)
{
    m_buttonImages.SetImageList(list);
    m_mainWindow->markDirty();
}

void wxTreeListCtrl2::AssignButtonsImageList(wxImageList* list)
{
    m_buttonImages.AssignImageList(list);
    m_mainWindow->markDirty();
}

void wxTreeListCtrl2::SetIndent(int indent)
{
    m_indent = std::max(indent, kMinimumIndent);
    m_mainWindow->markDirty();
}

void wxTreeListCtrl2::SetLineSpacing(int spacing)
{
    m_lineSpacing = std::max(spacing, 0);
    m_mainWindow->markDirty();
}

void wxTreeListCtrl2::SetWindowStyleFlag(long style)
{
    if (m_mainWindow) {
        if ((style ^ GetWindowStyleFlag()) & wxTR_MULTIPLE)
            UnselectAll();
        m_mainWindow->SetWindowStyleFlag((style & ~wxBORDER_MASK) | wxWANTS_CHARS | wxVSCROLL | wxHSCROLL);
        m_mainWindow->markDirty();
    }
    wxControl::SetWindowStyleFlag(style & ~(wxVSCROLL | wxHSCROLL));
    if (m_root && HasFlag(wxTR_HIDE_ROOT))
        m_root->isExpanded = true;
}

long wxTreeListCtrl2::GetWindowStyleFlag() const
{
    return wxControl::GetWindowStyleFlag() | (m_mainWindow ? m_mainWindow->GetWindowStyleFlag() : 0);
}

bool wxTreeListCtrl2::SetFont(const wxFont& font)
{
    if (!m_header)
        return wxControl::SetFont(font);
    m_header->SetFont(font);
    if (m_footer)
        m_footer->SetFont(font);
    updateHeaderHeight();
    m_mainWindow->markDirty();
    return m_mainWindow->SetFont(font);
}

bool wxTreeListCtrl2::SetBackgroundColour(const wxColour& colour)
{
    const bool changed = m_mainWindow && m_mainWindow->SetBackgroundColour(colour);
    if (changed)
        m_mainWindow->Refresh();
    return changed;
}

bool wxTreeListCtrl2::SetForegroundColour(const wxColour& colour)
{
    const bool changed = m_mainWindow && m_mainWindow->SetForegroundColour(colour);
    if (changed)
        m_mainWindow->Refresh();
    return changed;
}

void wxTreeListCtrl2::Refresh(bool erase, const wxRect* rectangle)
{
    for (wxWindow* child : GetChildren())
        child->Refresh(erase, rectangle);
}

void wxTreeListCtrl2::SetFocus()
{
    m_mainWindow->SetFocus();
}

wxTreeEvent wxTreeListCtrl2::makeEvent(wxEventType type, Item* item)
{
    wxTreeEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetItem(item);
    event.SetInt(m_curColumn);
    return event;
}

bool wxTreeListCtrl2::send(wxEventType type, Item* item)
{
    wxTreeEvent event = makeEvent(type, item);
    return ProcessWindowEvent(event);
}

#include "UI/Widgets/SmartGrid/SmartGrid.h"

#include "Engine/Base/Trace.h"
#include "UI/Theme/Colours.h"

#include <wx/dcbuffer.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxDEFINE_EVENT(wxEVT_SG_VALUE_CHANGED, wxSGEvent);
wxDEFINE_EVENT(wxEVT_SG_SELECTION_CHANGED, wxSGEvent);
wxDEFINE_EVENT(wxEVT_SG_EDITOR_CLOSED, wxSGEvent);
wxDEFINE_EVENT(wxEVT_SG_KEY, wxSGEvent);

namespace {

constexpr int kSashPosition = 400;
constexpr int kMinimumPaneSize = 15;
constexpr int kRowPadding = 5;
constexpr int kWheelRows = 3;
constexpr int kControlBackslash = 28;
constexpr eRgb kSashColour{128, 128, 128};

template <typename Window>
Window* inGridColours(Window* window)
{
    setWindowColours(window, toColour(kSmartGridBackground), toColour(kSmartGridText));
    return window;
}

/// Ctrl+backslash, which arrives as its control character or as itself.
bool isCollapseKey(const wxKeyEvent& event)
{
    return event.ControlDown() && (event.GetKeyCode() == kControlBackslash || event.GetKeyCode() == '\\');
}

}  // namespace

wxSGSmartGrid::wxSGSmartGrid(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, int flags)
    : wxSplitterWindow(parent, id, position, size, wxSP_3D | wxSP_LIVE_UPDATE)
{
    SetBackgroundColour(toColour(kSashColour));
    auto* mainPanel = inGridColours(new wxPanel(this));
    m_filter = inGridColours(
        new wxTextCtrl(mainPanel, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER | wxWANTS_CHARS));
    m_rowsArea =
        new wxWindow(mainPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE);
    m_rowsArea->SetBackgroundStyle(wxBG_STYLE_PAINT);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_filter, 0, wxEXPAND);
    column->Add(m_rowsArea, 1, wxEXPAND);
    mainPanel->SetSizer(column);

    if (flags & kWithDescription) {
        createDescriptionPanel();
        SetMinimumPaneSize(kMinimumPaneSize);
        SplitVertically(mainPanel, m_descriptionPanel, kSashPosition);
    } else {
        Initialize(mainPanel);
    }
    bindEvents();
    m_rowsArea->SetFocus();
}

wxSGSmartGrid::~wxSGSmartGrid()
{
    dropEditor();
    DestroyChildren();  // their handlers use this object's members
}

void wxSGSmartGrid::createDescriptionPanel()
{
    m_descriptionPanel = inGridColours(new wxPanel(this));
    auto* blank = inGridColours(new wxStaticText(m_descriptionPanel, wxID_ANY, {}));
    m_descriptionTexts.push_back(blank);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_MIDDLE_DOWN, wxEVT_RIGHT_DOWN}) {
        for (wxWindow* window : {m_descriptionPanel, static_cast<wxWindow*>(blank)}) {
            window->Bind(type, [this](wxMouseEvent&) {
                if (!m_activeEditor)
                    SetFocus();
            });
        }
    }
    m_descriptionPanel->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        for (wxStaticText* text : m_descriptionTexts)
            text->SetSize(event.GetSize());
    });
}

void wxSGSmartGrid::bindEvents()
{
    m_rowsArea->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(m_rowsArea);
        dc.SetFont(m_rowsArea->GetFont());
        paintSmartRows(dc, m_rows, look());
    });
    m_rowsArea->Bind(wxEVT_CHAR, &wxSGSmartGrid::onRowsChar, this);
    m_rowsArea->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_SPACE && event.ControlDown())
            quickChangeCurrent(event.ShiftDown());
        else
            event.Skip();
    });
    m_rowsArea->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        m_focusOnRows = true;
        m_rowsArea->Refresh();
        event.Skip();
    });
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_RIGHT_DOWN})
        m_rowsArea->Bind(type, [this](wxMouseEvent& event) { onRowsButton(event); });

    m_filter->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { onFilterChanged(); });
    m_filter->Bind(wxEVT_CHAR, &wxSGSmartGrid::onFilterKey, this);
    for (wxWindow* window : {m_rowsArea, static_cast<wxWindow*>(m_filter)}) {
        window->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) {
            if (event.GetWheelRotation() != 0)
                event.GetWheelRotation() < 0 ? scrollRowsDown() : scrollRowsUp();
        });
    }
    wxGetTopLevelParent(this)->Bind(wxEVT_CHILD_FOCUS, &wxSGSmartGrid::onChildFocus, this);
}

eSmartGridLook wxSGSmartGrid::look() const
{
    using eFocus = eSmartGridLook::eFocus;
    return {.size = m_rowsArea->GetClientSize(),
            .rowHeight = m_rowsArea->GetCharHeight() + kRowPadding,
            .focus = !m_hasFocus     ? eFocus::Outside
                     : m_focusOnRows ? eFocus::Rows
                                     : eFocus::Filter,
            .editor = m_activeEditor};
}

int wxSGSmartGrid::visibleRowCount() const
{
    const eSmartGridLook geometry = look();
    return std::max(geometry.size.y / geometry.rowHeight, 1);
}

void wxSGSmartGrid::sendGridEvent(wxEventType type, wxSGProperty* property, int value)
{
    wxSGEvent event(type, GetId());
    event.SetEventObject(this);
    event.property = property;
    event.grid = this;
    event.value = value;
    ProcessWindowEvent(event);
}

void wxSGSmartGrid::refreshRows()
{
    m_rows.rebuildRows();
    m_rowsArea->Refresh();
}

void wxSGSmartGrid::resetView()
{
    m_rows.topRow = m_rows.currentRow = 0;
    refreshRows();
}

void wxSGSmartGrid::collapseAll()
{
    m_rows.collapseAll();
    resetView();
    sendGridEvent(wxEVT_SG_SELECTION_CHANGED, currentProperty());
}

void wxSGSmartGrid::onFilterChanged()
{
    dropEditor();
    const wxSGProperty* before = currentProperty();
    m_rows.applyFilter(m_filter->GetValue());
    const bool isKept = before && before->rowIndex != wxSGProperty::kNotListed;
    m_rows.currentRow = isKept ? before->rowIndex : 0;
    if (m_rows.currentRow < m_rows.topRow || m_rows.currentRow >= m_rows.topRow + visibleRowCount())
        m_rows.topRow = std::max(m_rows.currentRow - visibleRowCount() / 2, 0);
    m_rowsArea->Refresh();
    if (!isKept)
        sendGridEvent(wxEVT_SG_SELECTION_CHANGED, currentProperty());
}

void wxSGSmartGrid::editCurrentRow(int initialKey)
{
    wxSGProperty* property = currentProperty();
    if (m_activeEditor || !property)
        return;
    if (property->isGroup()) {
        eSmartRows::setOpen(*property, !m_rows.isOpen(*property));
        refreshRows();
    } else if ((m_activeEditor = property->getEditor())) {
        m_rowsArea->Refresh();
        m_activeEditor->startEditing(*this, *m_rowsArea, *property, editorRect(m_rows.currentRow), initialKey);
    }
}

void wxSGSmartGrid::quickChangeCurrent(bool backwards)
{
    wxSGProperty* property = currentProperty();
    wxSGEditor* editor = property && !m_activeEditor ? property->getEditor() : nullptr;
    if (editor && editor->quickChange(*this, *property, backwards)) {
        sendGridEvent(wxEVT_SG_VALUE_CHANGED, property);
        refreshRows();
    }
}

void wxSGSmartGrid::changeValue(wxSGProperty& property, int value)
{
    property.setValue(value);
    refreshRows();
    sendGridEvent(wxEVT_SG_VALUE_CHANGED, &property);
}

void wxSGSmartGrid::closeEditor()
{
    if (!m_activeEditor)
        return;
    debugTrace("wxSGSmartGrid::closeEditor: has editor\n");
    sendGridEvent(wxEVT_SG_EDITOR_CLOSED, m_activeEditor->property());
    cancelEditor();
    refreshRows();
}

void wxSGSmartGrid::onEditorAccept()
{
    debugTrace("wxSGSmartGrid::onEditorAccept\n");
    closeEditor();
}

void wxSGSmartGrid::onEditorCancel()
{
    debugTrace("wxSGSmartGrid::onEditorCancel\n");
    closeEditor();
}

void wxSGSmartGrid::cancelEditor()
{
    if (!m_activeEditor)
        return;
    dropEditor();
    focusRows();
}

void wxSGSmartGrid::dropEditor()
{
    if (m_activeEditor)
        std::exchange(m_activeEditor, nullptr)->finishEditing();
}

void wxSGSmartGrid::selectRow(int row)
{
    if (row < 0 || row >= m_rows.count() || row == m_rows.currentRow)
        return;
    m_rows.currentRow = row;
    m_rows.topRow = std::clamp(m_rows.topRow, row - visibleRowCount() + 1, row);
    m_rowsArea->Refresh();
    sendGridEvent(wxEVT_SG_SELECTION_CHANGED, currentProperty());
}

void wxSGSmartGrid::selectLast()
{
    // The last row goes to the bottom of the view, even when the wheel had scrolled past it.
    if (m_rows.currentRow + 1 >= m_rows.count())
        return;
    m_rows.topRow = std::max(m_rows.count() - visibleRowCount(), 0);
    selectRow(m_rows.count() - 1);
}

void wxSGSmartGrid::pageDown()
{
    const int lastInView = m_rows.topRow + visibleRowCount() - 1;
    const int target = m_rows.currentRow < lastInView ? lastInView : m_rows.currentRow + visibleRowCount();
    selectRow(std::min(target, m_rows.count() - 1));
}

void wxSGSmartGrid::pageUp()
{
    selectRow(m_rows.currentRow > m_rows.topRow ? m_rows.topRow : std::max(m_rows.topRow - visibleRowCount(), 0));
}

void wxSGSmartGrid::collapseOrSelectParent()
{
    const wxSGProperty* property = currentProperty();
    if (property && property->isGroup() && m_rows.isOpen(*property))
        editCurrentRow();
    else
        selectRow(m_rows.shallowerRow());
}

void wxSGSmartGrid::expandOrSelectNext()
{
    const wxSGProperty* property = currentProperty();
    if (!property || !property->isGroup())
        return;
    const int next = m_rows.currentRow + 1;
    if (!m_rows.isOpen(*property))
        editCurrentRow();
    else if (next < m_rows.count() && m_rows[next].depth > m_rows[m_rows.currentRow].depth)
        selectNext();
}

void wxSGSmartGrid::scrollRowsDown()
{
    const int hiddenRows = m_rows.count() - visibleRowCount();
    if (m_rows.topRow < hiddenRows)
        scrollTo(std::min({m_rows.topRow + kWheelRows, hiddenRows + 1, m_rows.count() - 1}));
}

void wxSGSmartGrid::scrollRowsUp()
{
    if (m_rows.topRow > 0)
        scrollTo(std::max(m_rows.topRow - kWheelRows, 0));
}

void wxSGSmartGrid::scrollTo(int topRow)
{
    closeEditor();  // its control would be left over another row
    m_rows.topRow = topRow;
    m_rowsArea->Refresh();
    selectRow(std::clamp(m_rows.currentRow, topRow, topRow + visibleRowCount() - 1));
}

bool wxSGSmartGrid::handleSharedKey(const wxKeyEvent& event)
{
    const bool control = event.ControlDown();
    switch (event.GetKeyCode()) {
    case WXK_UP: selectPrevious(); return true;
    case WXK_DOWN: selectNext(); return true;
    case WXK_PAGEUP: control ? selectFirst() : pageUp(); return true;
    case WXK_PAGEDOWN: control ? selectLast() : pageDown(); return true;
    default: return false;
    }
}

void wxSGSmartGrid::onRowsChar(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (event.AltDown()) {
        sendGridEvent(wxEVT_SG_KEY, currentProperty(), key);
    } else if (key == WXK_RETURN || key == '-' || (key >= '0' && key <= '9')) {
        editCurrentRow(key == WXK_RETURN ? 0 : key);
    } else if (key == WXK_ESCAPE && m_activeEditor) {
        cancelEditor();
    } else if (key == WXK_ESCAPE) {
        m_focusOnRows = false;
        SetFocus();
        m_filter->SelectAll();
    } else if (isCollapseKey(event)) {
        collapseAll();
    } else if ((key == WXK_HOME || key == WXK_END) && !event.ControlDown()) {
        key == WXK_HOME ? selectFirst() : selectLast();
    } else if (key == WXK_LEFT || key == WXK_RIGHT) {
        key == WXK_LEFT ? collapseOrSelectParent() : expandOrSelectNext();
    } else {
        event.Skip(!handleSharedKey(event));
    }
}

void wxSGSmartGrid::onFilterKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE)
        m_filter->SelectAll();
    else if (isCollapseKey(event))
        collapseAll();
    else if (event.GetKeyCode() != WXK_RETURN && !handleSharedKey(event))
        event.Skip();
    else if (m_rows.count() > 0)
        focusRows();
}

void wxSGSmartGrid::onRowsButton(const wxMouseEvent& event)
{
    closeEditor();
    focusRows();
    if (event.GetButton() != wxMOUSE_BTN_LEFT)
        return;
    selectRow(m_rows.topRow + event.GetY() / look().rowHeight);
    if (event.LeftDClick())
        editCurrentRow();
}

void wxSGSmartGrid::focusRows()
{
    m_focusOnRows = true;
    SetFocus();
}

void wxSGSmartGrid::SetFocus()
{
    (m_focusOnRows ? m_rowsArea : m_filter)->SetFocus();
    m_rowsArea->Refresh();
}

void wxSGSmartGrid::onChildFocus(wxChildFocusEvent& event)
{
    event.Skip();
    wxWindow* focused = FindFocus();
    if (!focused)
        return;
    while (focused && focused != this)  // unlike IsDescendant, this also leads out of a drop-down list
        focused = focused->GetParent();
    if (!focused)
        dropEditor();
    if (std::exchange(m_hasFocus, focused != nullptr) != (focused != nullptr))
        m_rowsArea->Refresh();
}

void wxSGSmartGrid::addDescriptionText(wxStaticText* text)
{
    text->Hide();
    m_descriptionTexts.push_back(text);
}

void wxSGSmartGrid::showDescriptionText(int index)
{
    for (int i = 0; i < std::ssize(m_descriptionTexts); ++i)
        m_descriptionTexts[i]->Show(i == index);
}

#include "UI/Panes/Tab.h"

#include "Engine/Base/Text.h"
#include "UI/Panes/TabWindow.h"

#include <algorithm>

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/textctrl.h>

namespace {

constexpr int kMargin = 15;
constexpr int kLeastMargin = 3;  ///< of a tab whose row is too short for its names
constexpr int kFontPoints = 10;
constexpr int kEditorId = 8330;
constexpr eSchemeColour kHoveredTabColour{{28, 151, 234}, {190, 224, 255}};

}  // namespace

eTab::eTab(eTabWindow& row, const wxString& name)
    : wxWindow(&row, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE), m_row(row), m_name(name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxFont font = GetFont();
    font.SetPointSize(kFontPoints);
    SetFont(font);

    Bind(wxEVT_PAINT, &eTab::onPaint, this);
    Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent&) { setHovered(true); });
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) { setHovered(false); });
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_MIDDLE_DOWN, wxEVT_RIGHT_DOWN})
        Bind(type, &eTab::onButtonDown, this);
    Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent&) {
        setHovered(false);
        m_row.showMenu(this);
    });
}

void eTab::setName(const wxString& name)
{
    m_name = name;
    m_row.refreshAll();
}

int eTab::length() const
{
    return GetTextExtent(m_name).x + 2 * kMargin;
}

void eTab::setHovered(bool hovered)
{
    m_hovered = hovered;
    Refresh();
}

void eTab::onButtonDown(wxMouseEvent& event)
{
    m_row.controller().focusTabContent();
    if (event.MiddleDown())
        return;
    m_row.commitPendingRename();
    m_row.activateTab(*this);
}

void eTab::onPaint(wxPaintEvent&)
{
    const bool active = m_row.indexOf(this) == m_row.activeTabIndex();
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(active ? kActiveTabColour() : m_hovered ? kHoveredTabColour() : kToolBarBackground());
    dc.Clear();
    // White on the light scheme's active blue would be too faint to read.
    dc.SetTextForeground(theDarkModeOn ? *wxWHITE : *wxBLACK);
    // A row too short for all its tabs gives each less than its name wants: the margins give way first, down to a
    // few pixels, and only then is the name shortened.
    const int length = m_row.isVertical() ? GetSize().y : GetSize().x;
    const int margin = std::clamp((length - dc.GetTextExtent(m_name).x) / 2, kLeastMargin, kMargin);
    const int room = length - 2 * margin;
    const wxString shown =
        room > 0 ? wxControl::Ellipsize(m_name, dc, wxELLIPSIZE_END, room, wxELLIPSIZE_FLAGS_NONE) : wxString();
    if (m_row.isVertical())
        dc.DrawRotatedText(shown, GetSize().x, margin, -90);
    else
        dc.DrawText(shown, margin, 1);
}

void eTab::createEditor()
{
    m_editor = new wxTextCtrl(this, kEditorId, {}, wxPoint(0, 0), wxDefaultSize,
                              wxTE_PROCESS_ENTER | wxTE_CENTRE | wxBORDER_NONE);
    m_editor->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { commitRename(); });
    m_editor->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            cancelRename();
        else
            event.Skip();
    });

    // The controller may move the focus, which it must not do while the focus is on its way.
    m_editor->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        CallAfter([this] {
            if (!m_editor->HasFocus())
                commitRename();
        });
    });
}

void eTab::startRename(eRenameMode mode)
{
    if (!m_editor)
        createEditor();
    m_renameMode = mode;
    m_renaming = true;
    setWindowColours(m_editor, kWindowBackground());
    m_editor->ChangeValue(m_name);
    m_editor->SetSize(GetSize());
    m_editor->Show();
    m_editor->SetFocus();
    m_editor->SelectAll();
}

void eTab::endRename(bool apply)
{
    if (!std::exchange(m_renaming, false))
        return;
    m_editor->Hide();
    const int index = m_row.indexOf(this);
    if (index == m_row.tabCount())
        return;

    eTabsController& controller = m_row.controller();
    wxString name = trimmed(m_editor->GetValue());
    if (apply && !name.empty() && controller.canRenameTab(index, m_data, name)) {
        setName(name);
        controller.onTabRename(index, m_data, name, m_renameMode);
    }
    controller.onAfterTabRename(index, m_data);
}

#include "UI/Maths/EditorControls.h"

#include "UI/Theme/Colours.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"
#include "UI/Widgets/ChannelCtrl.h"
#include "UI/Widgets/DialogButtons.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kLabelWidth = 100;
constexpr int kFieldHeight = 25;

wxStaticText* makeLabelFor(const wxWindow& control, const wxString& text)
{
    return new wxStaticText(control.GetParent(), wxID_ANY, text);
}

}  // namespace

wxTextCtrl* makeField(wxWindow* parent, const wxString& text, int width, int id)
{
    return new wxTextCtrl(parent, id, text, wxDefaultPosition, scaledSize({width, kFieldHeight}), wxBORDER_NONE);
}

wxListBox* makeListBox(wxWindow* parent, const wxSize& size, int id)
{
    return new wxListBox(parent, id, wxDefaultPosition, scaledSize(size), 0, nullptr, wxLB_SINGLE | wxBORDER_NONE);
}

wxChoice* makeChoice(wxWindow* parent, std::span<const char* const> texts, int selection)
{
    auto* choice = new wxChoice(parent, wxID_ANY);
    for (const char* text : texts)
        choice->Append(text);
    choice->SetSelection(selection);
    return choice;
}

wxSizer* captioned(const wxString& caption, std::initializer_list<wxWindow*> controls)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(makeLabelFor(**controls.begin(), caption), 0, wxLEFT | wxRIGHT | wxTOP, kEditorBorder);
    for (wxWindow* control : controls)
        column->Add(control, control == *std::rbegin(controls), wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kEditorBorder);
    return column;
}

wxSizer* makeRowGrid()
{
    return new wxFlexGridSizer(2);
}

void addLabelledRow(wxSizer& grid, const wxString& label, std::initializer_list<wxWindow*> controls)
{
    wxStaticText* text = makeLabelFor(**controls.begin(), label);
    text->SetMinSize({std::max(scaledX(kLabelWidth), text->GetBestSize().x), -1});
    grid.Add(text, 0, wxALIGN_CENTER_VERTICAL | wxALL, kEditorBorder);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* control : controls) {
        const bool hasOwnBorder = dynamic_cast<eChannelCtrl*>(control) != nullptr;
        row->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, hasOwnBorder ? 0 : kEditorBorder);
    }
    grid.Add(row);
}

namespace {

void themeEditor(wxWindow* window)
{
    applyDialogTheme(window, true);
    for (wxWindow* child : window->GetChildren()) {
        if (dynamic_cast<eChannelCtrl*>(child))
            applyDialogTheme(child, true);
    }
}

void layOutEditor(wxWindow* dialog, wxSizerItem* content)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(content);
    column->Add(createOkCancelButtons(dialog), 0, wxEXPAND | wxTOP | wxBOTTOM, kEditorBorder);
    dialog->SetSizer(column);
}

}  // namespace

void finishEditorLayout(wxWindow* dialog, wxSizer* content)
{
    layOutEditor(dialog, new wxSizerItem(content, 1, wxEXPAND | wxALL, kEditorBorder, nullptr));
    themeEditor(dialog);
    fitDialogToContent(dialog, true, 0);
}

void finishEditorLayout(wxWindow* dialog, wxWindow* body, wxSizer* content)
{
    auto* inside = new wxBoxSizer(wxVERTICAL);
    inside->Add(content, 1, wxEXPAND | wxALL, kEditorBorder);
    body->SetSizer(inside);
    layOutEditor(dialog, new wxSizerItem(body, 1, wxEXPAND, 0, nullptr));
    themeEditor(dialog);
    // The body takes the dialog's own look, its controls that of the dialog's controls.
    themeEditor(body);
    fitDialogToContent(dialog, true, 0);
}

#include "UI/Messages/ErrorWindow.h"

#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

constexpr int kBorder = 5;
constexpr int kPointSize = 11;

}  // namespace

eErrorWindow::eErrorWindow(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                           const wxSize& size, long style)
    : wxDialog(parent, id, title, position, clampToWorkArea(scaledSize(size)), style),
      m_text(new wxTextCtrl(this, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY))
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    m_text->SetFont(wxFontInfo(kPointSize));

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_text, 100, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kBorder);
    sizer->Add(new wxButton(this, wxID_OK), 1, wxALIGN_RIGHT | wxALL, kBorder);
    SetSizer(sizer);
    Layout();
}

void eErrorWindow::setText(const wxString& text)
{
    m_text->SetValue(text);
}

void eErrorWindow::appendText(const wxString& text)
{
    m_text->AppendText(text);
}

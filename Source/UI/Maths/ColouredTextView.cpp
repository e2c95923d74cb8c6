#include "UI/Maths/ColouredTextView.h"

#include "UI/Theme/Colours.h"
#include "UI/Theme/WindowTools.h"

#include <wx/cmdproc.h>

eColouredTextView::eColouredTextView(wxWindow* parent, wxWindowID id, long style)
    : wxRichTextCtrl(parent, id, {}, wxDefaultPosition, wxDefaultSize, style | wxVSCROLL | wxHSCROLL | wxBORDER_NONE)
{
    wantIdleEvents(*this);  // the control lays out and scrolls to its caret at idle time
    wxRichTextAttr basic = GetBasicStyle();
    basic.SetTextColour(kTextColour());
    basic.SetParagraphSpacingAfter(0);
    wxRichTextCtrl::SetBasicStyle(basic);
}

void eColouredTextView::showText(const wxString& text)
{
    ChangeValue(text);
    colourRange(0, GetLastPosition(), kTextColour());
    GetCommandProcessor()->ClearCommands();
}

void eColouredTextView::colourRange(long start, long end, const wxColour& colour, wxFontWeight weight)
{
    end = std::min(end, GetLastPosition());
    if (start >= end)
        return;
    wxRichTextAttr style;
    style.SetTextColour(colour);
    style.SetFontWeight(weight);
    SetStyleEx({start, end}, style, wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
    Invalidate();
    Refresh();
}

// Plain text in which ranges of characters take a colour.
#pragma once

#include <wx/richtext/richtextctrl.h>

class eColouredTextView : public wxRichTextCtrl {
public:
    eColouredTextView(wxWindow* parent, wxWindowID id, long style);

    /// Replaces the text by one in the basic style.
    void showText(const wxString& text);

    /// The characters [start, end). Colouring is no step for Undo.
    void colourRange(long start, long end, const wxColour& colour, wxFontWeight weight = wxFONTWEIGHT_NORMAL);
};

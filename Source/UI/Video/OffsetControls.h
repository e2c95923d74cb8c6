// The buttons and fields of the manual synchronisation. Their events reach the pane by the ids below.
#pragma once

#include "Engine/Video/OffsetText.h"

#include <wx/panel.h>

class wxSizer;
class wxTextCtrl;

class eOffsetControls : public wxPanel {
public:
    static constexpr int kAcceptButton = 25321;
    static constexpr int kNextFrameButton = 25325;
    static constexpr int kPlusSecondButton = 25327;
    static constexpr int kMinusSecondButton = 25328;

    explicit eOffsetControls(wxWindow* parent);

    /// Minutes, seconds and milliseconds.
    [[nodiscard]] const std::array<wxTextCtrl*, 3>& fields() const { return m_fields; }

    /// The field that has the focus keeps its text.
    void showOffset(int offsetMs);

    /// None when a field holds no number. That field then shows its part of the fallback, selected.
    [[nodiscard]] std::optional<int> readOffset(int fallbackMs);

    void applyColours(const wxColour& background);

private:
    void addButton(wxSizer& sizer, int id, const wxString& label);
    wxTextCtrl* addField(wxSizer& sizer, int id, const wxString& text, int maxLength, long alignment);
    void addSeparator(wxSizer& sizer, const wxString& text);

    std::array<wxTextCtrl*, 3> m_fields{};
};

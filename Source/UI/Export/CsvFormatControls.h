// The rows that both export dialogs begin with: frequency, interpolation and separators.
#pragma once

#include <vector>

#include <wx/string.h>

class wxCheckBox;
class wxChoice;
class wxFlexGridSizer;
class wxRadioButton;
class wxWindow;

/// The controls belong to the dialog, and `grid` to the sizer that the dialog adds it to.
class eCsvFormatControls {
public:
    /// Offers "Same as channel" and then the frequency indices, in their order.
    eCsvFormatControls(wxWindow* dialog, std::vector<int> frequencies);

    /// Appends a control behind its label.
    void addRow(const wxString& label, wxWindow* control);

    /// A frequency index; `kNoFrequency` for "Same as channel".
    [[nodiscard]] int frequency() const;
    void setFrequency(int frequencyIndex);

    void setSystemSeparators(bool system);
    [[nodiscard]] wxString decimalSeparator() const;  ///< empty for the system's
    [[nodiscard]] wxString columnSeparator() const;

    wxFlexGridSizer* grid;
    wxChoice* frequencyChoice;
    wxCheckBox* interpolateBox;
    wxRadioButton* systemSeparators;
    wxRadioButton* pointAndComma;

private:
    void addLabel(const wxString& label);

    std::vector<int> m_frequencies;  ///< one for each item of the choice
};

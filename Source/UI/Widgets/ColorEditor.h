// The dialog that edits the graph palette.
#pragma once

#include <wx/dialog.h>

class ePalette;
class wxButton;
class wxVListBox;

/// Changes `theGraphPalette` in place. The changes stay, and are announced, however the dialog ends.
class eColorEditor : public wxDialog {
public:
    static constexpr int kDeleteId = 8311;
    static constexpr int kAddId = 8312;
    static constexpr int kChangeId = 8313;
    static constexpr int kDefaultId = 8314;

    eColorEditor(wxWindow* parent, int initialSelection);

    /// An index into the palette; -1 for none.
    [[nodiscard]] int getSelection() const;

    int ShowModal() override;

private:
    wxButton* addButton(wxSizer& column, int id, const wxString& label, void (eColorEditor::*action)());
    void onAdd();
    void onChange();
    void onDelete();
    void onDefault();
    void setPalette(const ePalette& palette);
    void updateButtons();

    wxVListBox* m_list;
    wxButton* m_add = nullptr;
    wxButton* m_change = nullptr;
    wxButton* m_delete = nullptr;
};

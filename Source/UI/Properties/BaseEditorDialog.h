// A dialog of plain rows, a caption and a control each, for settings too few for a property grid.
// Add rows and gaps in screen order, then call `addButtons`, `fitAndCentre` and `showModal`.
#pragma once

#include "UI/Properties/Property.h"

#include <memory>

#include <wx/dialog.h>

class wxBoxSizer;

/// Variables are written at every change, so Cancel undoes nothing: bind the rows to copies.
class eBaseEditorDialog : public wxDialog, public eIPropertyGridListener {
public:
    /// `strutHeight` is the least height of the rows' area, for 96 dpi.
    eBaseEditorDialog(wxWindow* parent, const wxString& title, int strutHeight);
    ~eBaseEditorDialog() override;

    /// Takes float, int, bool, choice and channel rows, which must outlive the dialog, and ignores the others.
    void addRow(eProperty& property);

    /// A negative size gives the default gap.
    void addSpacer(int size);
    void addButtons();
    void fitAndCentre();
    int ShowModal() override;

    [[nodiscard]] bool accepted() const { return m_accepted; }

    void showProperty(eProperty* property, bool show);
    void setLabel(eProperty* property, const wxString& text);
    void refreshProperty(eProperty* property);
    void focusOK();

    void onPropertyChanged(eProperty* /*row*/) override {}

protected:
    virtual void onOK(wxCommandEvent& event);

private:
    void layoutBase(int strutHeight);

    std::vector<std::unique_ptr<eDlgProp>> m_rows;
    wxBoxSizer* m_rowsSizer = nullptr;
    bool m_accepted = false;
};

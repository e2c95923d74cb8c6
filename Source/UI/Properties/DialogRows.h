// The rows of `eBaseEditorDialog`: a caption, and controls that write the property's variable as they change.
#pragma once

#include "UI/Properties/Property.h"

#include <memory>

#include <wx/event.h>

class eBaseEditorDialog;
class wxBoxSizer;
class wxStaticText;

/// The windows belong to the dialog. While the row lives, it is its property's `dialogRow`.
class eDlgProp : public wxEvtHandler {
public:
    /// Appends the row's windows to `rows`. None for a kind that has no row.
    [[nodiscard]] static std::unique_ptr<eDlgProp> create(eBaseEditorDialog& dialog, wxBoxSizer& rows,
                                                          eProperty& property);

    eDlgProp(eBaseEditorDialog& dialog, wxBoxSizer& rows, eProperty& property);
    ~eDlgProp() override;

    virtual void show(bool shown);
    virtual void setLabel(const wxString& text);

    /// Applies the property's presentation again.
    virtual void refresh() {}

    /// Takes over a value that has been typed but not yet reported.
    virtual void commit() {}

    [[nodiscard]] wxStaticText& label() const { return *m_label; }

protected:
    /// `width` is for 96 dpi; the default is the control's own.
    void addControl(wxWindow* control, int width = wxDefaultCoord, bool withGap = true);
    void notifyDialog();

    [[nodiscard]] wxWindow* parent() const;
    [[nodiscard]] const eProperty& property() const { return m_property; }

private:
    eBaseEditorDialog& m_dialog;
    eProperty& m_property;
    wxStaticText* m_label;
    wxBoxSizer* m_rowSizer;
};

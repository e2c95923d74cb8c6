// What the lap editor and the track editor share: lists and buttons on the left, a view on the right, and Cancel.
#pragma once

#include "Engine/Laps/LapEditing.h"

#include <functional>

#include <wx/dialog.h>

class eContainerPane;
class wxBoxSizer;
class wxListView;

/// Edits act on the lap model at once, so that all views show them. Unless the dialog is accepted, everything goes
/// back to how it was.
class eLapModelDialog : public wxDialog {
public:
    int ShowModal() override;

protected:
    using eTextRows = std::vector<std::vector<wxString>>;

    struct eColumn {
        const char* title;
        int designWidth;
        bool isNumber = false;
    };

    eLapModelDialog(wxWindow* parent, const wxString& title, const wxString& helpPage);

    /// These append to the left side. Lists share its height by `proportion`.
    wxListView* addList(std::initializer_list<eColumn> columns, int proportion = 1);
    void addControl(wxWindow* control, std::function<bool()> isUsable);
    void addButton(int id, const wxString& label, std::function<void()> action, std::function<bool()> isUsable);

    /// Completes the dialog.
    void setView(eContainerPane* view);

    /// The selection and the scroll position stay as far as they can.
    static void setRows(wxListView& list, const eTextRows& rows);
    static void selectRow(wxListView& list, int row);

    /// The dialog was left by OK.
    virtual void accept() = 0;

private:
    eLapSnapshot m_before;
    wxBoxSizer* m_columns;
    wxBoxSizer* m_controls;
};

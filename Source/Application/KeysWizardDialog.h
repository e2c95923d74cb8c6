// The dialog in which the user binds keys to the actions.
#pragma once

#include "UI/Keys/KeyBindings.h"

#include <optional>

#include <wx/dialog.h>

class wxGrid;
class wxNotebook;

/// Fills `theKeyBindingsBackup`, then edits `theKeyBindings` in place. After Cancel the caller copies the backup back.
class eKeysWizardDialog : public wxDialog {
public:
    static constexpr int kRestoreDefaultId = 25356;
    static constexpr int kMenuGridId = 25357;
    static constexpr int kGraphLogGridId = 25358;

    /// In developer mode a right click copies the shown page to the clipboard.
    explicit eKeysWizardDialog(wxWindow* parent, bool developerMode = false);

private:
    wxGrid* addPage(const wxString& title, int gridId);
    [[nodiscard]] wxGrid& shownGrid() const;
    void fillGrids();
    void showBindings();

    void beginCapture(wxGrid& grid);
    void endCapture();
    void onCapturedKey(wxKeyEvent& event);
    void onBrowsingKey(wxKeyEvent& event);
    void turnPage(bool forward);

    void onRestoreDefault();
    void copyShownPage() const;

    wxNotebook* m_notebook;
    wxGrid* m_menuGrid;
    wxGrid* m_graphLogGrid;
    std::optional<int> m_capturedAction;  ///< the one that the next keys are for
    bool m_developerMode;
};

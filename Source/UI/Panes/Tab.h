// One tab of a tab row, with the editor for its name.
#pragma once

#include "UI/Panes/TabsController.h"

#include <wx/window.h>

class eTabWindow;
class wxTextCtrl;

class eTab : public wxWindow {
public:
    eTab(eTabWindow& row, const wxString& name);

    [[nodiscard]] const wxString& name() const { return m_name; }
    void setName(const wxString& name);

    [[nodiscard]] const eTabData& data() const { return m_data; }
    void setData(eTabData data) { m_data = std::move(data); }

    /// Along the row: the name and its margins.
    [[nodiscard]] int length() const;

    void startRename(eRenameMode mode);
    [[nodiscard]] bool isRenaming() const { return m_renaming; }

    /// These do nothing unless the name is being edited.
    void commitRename() { endRename(true); }
    void cancelRename() { endRename(false); }

    [[nodiscard]] bool AcceptsFocus() const override { return false; }

private:
    void createEditor();
    void endRename(bool apply);
    void onPaint(wxPaintEvent&);
    void onButtonDown(wxMouseEvent& event);
    void setHovered(bool hovered);

    eTabWindow& m_row;
    wxString m_name;
    eTabData m_data;
    wxTextCtrl* m_editor = nullptr;
    eRenameMode m_renameMode = eRenameMode::FromMenu;
    bool m_renaming = false;
    bool m_hovered = false;
};

// The "Maths Editor": all groups, math channels, constants, aliases and reports in one tree. Every command changes the
// definitions at once, so there is nothing to confirm or cancel when it closes.
#pragma once

#include "UI/Maths/MathTreeAdapter.h"

#include <wx/dialog.h>

class eMathTreeView;
class wxToolBar;
class wxTreeItemId;

class eMathTree : public wxDialog {
public:
    enum eCommand {
        kFirstNewElement = 24999,  ///< plus the value of the `eMathKind`
        kGroup = 25111,
        kUngroup = 25112,
    };

    explicit eMathTree(wxWindow* parent);

private:
    [[nodiscard]] wxToolBar* buildToolbar();
    [[nodiscard]] wxSizer* buildButtons();
    void bindTree();

    [[nodiscard]] eMathTreeAdapter& adapter(eMathKind kind) const { return *m_adapters[static_cast<int>(kind)]; }
    [[nodiscard]] bool isLocked(eGroupMember element) const;

    void fillTree();
    void updateButtons();

    /// Gives the new definition's id.
    std::optional<int> createElement(eMathKind kind);
    void editItem(const wxTreeItemId& item);
    void deleteElement(eGroupMember element);

    /// Groups and locked definitions stay where they are.
    void moveToGroup(const std::vector<eGroupMember>& elements, int groupId);

    void onAdd();
    void onDuplicate();
    void onDelete();
    void onEdit();
    void onGroup();
    void onUngroup();
    void onImport();
    void onExport();
    void onHelp();
    void onItemActivated(const wxTreeItemId& item);
    void onEndDrag(const wxTreeItemId& target);

    std::vector<std::unique_ptr<eMathTreeAdapter>> m_adapters;  ///< by the value of `eMathKind`
    eMathTreeView* m_tree = nullptr;
};

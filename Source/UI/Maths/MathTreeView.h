// The rows of the maths editor: groups with their members, then the definitions that are in no group. Both are
// ordered by kind. It shows what it is told, and changes no definition.
#pragma once

#include "UI/Maths/MathTreeAdapter.h"
#include "UI/Widgets/TreeList/TreeListCtrl.h"

#include <array>

struct eMathKindLook {
    eMathKind kind;
    const char* label;
    const char* icon;
};

/// By the value of `eMathKind`.
inline constexpr std::array<eMathKindLook, 5> kMathKinds{{
    {eMathKind::Group, "Group", "group"},
    {eMathKind::Channel, "Channel", "category_math"},
    {eMathKind::Constant, "Constant", "mathConstant"},
    {eMathKind::Alias, "Alias", "aliasIcon"},
    {eMathKind::Report, "Report", "mathReport"},
}};

class eMathTreeView : public wxTreeListCtrl2 {
public:
    enum eColumn { kNameColumn, kFormulaColumn, kDetailsColumn };

    /// Stands for the top level where a group's id is asked for.
    static constexpr int kTopLevel = -1;

    explicit eMathTreeView(wxWindow* parent);

    /// Adds a row as the last of its kind.
    wxTreeItemId addItem(int groupId, eMathKind kind, const eMathTreeRow& row);
    void setTexts(const wxTreeItemId& item, const eMathTreeRow& row);

    /// Moves a row to its place, by kind and id, in another group.
    void moveItem(eGroupMember element, int groupId);

    [[nodiscard]] eGroupMember elementOf(const wxTreeItemId& item) const;

    /// The group that a row is, or is in; `kTopLevel` also for no row.
    [[nodiscard]] int groupAt(const wxTreeItemId& item) const;

    /// Invalid when no row shows it.
    [[nodiscard]] wxTreeItemId findItem(eGroupMember element) const;

    /// In the tree's order.
    [[nodiscard]] std::vector<eGroupMember> selectedElements() const;

    /// The selected row that commands for a single one act on; invalid when none is selected.
    [[nodiscard]] wxTreeItemId currentItem() const;

private:
    /// Before the group's first row that sorts after `place`.
    wxTreeItemId insertItem(int groupId, eMathKind kind, const eMathTreeRow& row, int place);
};

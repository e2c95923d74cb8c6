// The log manager: the project's logs with their laps, and the choice of the two laps to compare.
#pragma once

#include "Engine/Project/LapChoice.h"
#include "Engine/Project/LogRows.h"
#include "UI/Panes/ContainerPane.h"

#include <wx/treebase.h>

class wxTreeListCtrl2;

inline constexpr int kLogManagerId = 25314;

/// It follows the broadcasts, so nobody needs to tell it of a log that came or went.
class eProjectView : public eContainerPane {
public:
    enum eColumn { kNameColumn, kTimeColumn, kBaseColumn, kComparedColumn, kExcludedColumn };

    /// The commands of its tools and its menu, which act on the selected row.
    enum eCommand {
        kMoveUp = wxID_HIGHEST + 1,
        kMoveDown,
        kRemove,
        kZoom,
        kToggleBase,
        kToggleCompared,
        kToggleExcluded
    };

    explicit eProjectView(wxWindow* parent);

    void applyColourScheme() override;

protected:
    void rebuild(eChangeSet) override;

private:
    void fillTree(const std::vector<eLogRow>& rows);
    void showRow(const eLogRow& row, const wxTreeItemId& item);
    void updateTools();

    [[nodiscard]] std::optional<eLogRow> rowOf(const wxTreeItemId& item) const;
    [[nodiscard]] std::optional<eLogRow> selectedRow() const;
    void runOnSelected(int command);

    void onLeftButton(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);
    void showTip(const wxString& tip);
    void showMenu();

    wxTreeListCtrl2* m_tree;
    std::vector<eLogRow> m_rows;
    std::vector<wxTreeItemId> m_items;  ///< one for each row
};

// The pane that lists the bookmarks of all loaded logs in the order of time.
#pragma once

#include "UI/Panes/ContainerPane.h"

class wxTreeListCtrl2;

class eBookmarkOverviewPanel : public eContainerPane {
public:
    enum eCommand { kEvaluateReports = wxID_HIGHEST + 1, kShowMathsEditor, kEdit, kDelete };

    explicit eBookmarkOverviewPanel(wxWindow* parent);

    void applyColourScheme() override;

protected:
    void rebuild(eChangeSet) override;

private:
    /// The index in the store, or -1.
    [[nodiscard]] int selectedBookmark();

    void updateTools();
    void showSelected();
    void editSelected();
    void deleteSelected();
    void showMenu();

    wxTreeListCtrl2* m_list;
    std::vector<int> m_bookmarkOfRow;
};

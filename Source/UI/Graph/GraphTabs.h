// A graph log's row of tabs, kept in step with the children manager's `graphLists`, which all graph logs share.
#pragma once

#include "UI/Panes/TabsController.h"

#include <optional>

class eGraphLogDrawer;
class eGraphTab;
class eTabWindow;
class wxWindow;

/// Anybody may change the lists. The row is compared with them before each use, so no drawer outlives its model.
class eGraphTabs : private eTabsController {
public:
    /// The row becomes a child of the content's parent; the content gets the focus back from it.
    explicit eGraphTabs(wxWindow& content);

    [[nodiscard]] eTabWindow& row() const { return *m_row; }

    /// Rebuilds the row first if the lists have changed. None without tabs.
    [[nodiscard]] eGraphLogDrawer* activeDrawer();

    /// Changes nothing, for painting: none while the active tab is not in the lists.
    [[nodiscard]] const eGraphTab* shownTab() const;

    /// The first tab becomes active if none has the name.
    void setActiveTabName(const wxString& name) { m_wantedName = name; }
    [[nodiscard]] wxString activeTabName() const;

    [[nodiscard]] bool isRenaming() const;

private:
    void onTabSelected(int index, const eTabData& data, bool programmatic) override;
    eTabData onTabAdded(int index, wxString& name) override;
    eTabData OnTabDuplicated(int index, const eTabData& data, wxString& newName) override;
    void OnTabClosed(int index, const eTabData& data) override;
    void onTabRename(int index, const eTabData& data, const wxString& newName, eRenameMode mode) override;
    void onAfterTabRename(int, const eTabData&) override { focusTabContent(); }
    void onTabMovedLeft(int index, const eTabData& data) override;
    void onTabMovedRight(int index, const eTabData& data) override;
    void focusTabContent() override;

    [[nodiscard]] bool rowMatchesLists() const;
    void rebuildDrawers();

    wxWindow& m_content;
    eTabWindow* m_row;
    std::shared_ptr<eGraphLogDrawer> m_activeDrawer;
    std::optional<wxString> m_wantedName;
};

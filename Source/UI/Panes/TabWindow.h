// A row of named tabs, which are added, copied, renamed, moved and closed through context menus.
#pragma once

#include "UI/Panes/Tab.h"
#include "UI/Theme/Colours.h"

#include <vector>

inline constexpr eSchemeColour kActiveTabColour{{0, 96, 170}, {117, 179, 255}};

struct eTabInfo {
    wxString name;
    eTabData data;
    bool selectIfOnly = false;
};

/// It is `theTabHeight` thick, and knows nothing of what a tab stands for.
class eTabWindow : public wxWindow {
public:
    static constexpr int kMaxTabs = 20;

    /// New tabs are named after `baseName`.
    eTabWindow(wxWindow* parent, eTabsController& controller, const wxString& baseName, bool vertical = false);

    /// For tabs that the controller already knows: it is not told.
    eTab& addTab(const eTabInfo& info);
    void removeAllTabs();

    [[nodiscard]] int tabCount() const { return static_cast<int>(m_tabs.size()); }
    [[nodiscard]] eTab& tab(int index) const { return *m_tabs.at(static_cast<std::size_t>(index)); }

    /// These give the count for a tab that is not in the row, and when none is active.
    [[nodiscard]] int indexOf(const eTab* tab) const;
    [[nodiscard]] int activeTabIndex() const { return indexOf(m_activeTab); }

    /// Tells the controller even when the tab is already active. Does nothing for an index out of range.
    void selectTab(int index, bool programmatic = false);

    /// Does nothing when the tab is already active.
    void activateTab(eTab& tab, bool programmatic = false);

    // The menus' commands

    void addNewTab();
    void duplicateTab(eTab& source);
    void closeTab(eTab& tab);
    void moveTabLeft(eTab& tab);
    void moveTabRight(eTab& tab);

    /// The name with its trailing number raised, to at least `lowest`, until no tab has it.
    [[nodiscard]] wxString makeUniqueTabName(const wxString& name, int lowest) const;

    void commitPendingRename();

    /// Places the tabs and repaints them in the current colour scheme.
    void refreshAll();

    /// At the pointer; for no tab, the menu of the row's free part.
    void showMenu(eTab* tab);

    [[nodiscard]] eTabsController& controller() const { return m_controller; }
    [[nodiscard]] bool isVertical() const { return m_vertical; }
    [[nodiscard]] bool AcceptsFocus() const override { return false; }

private:
    eTab& insertTab(int index, const wxString& name);
    void swapWithNext(int index);
    void discard(eTab& tab);
    void onPaint(wxPaintEvent&);

    eTabsController& m_controller;
    wxString m_baseName;
    bool m_vertical;
    int m_thickness;
    std::vector<eTab*> m_tabs;
    eTab* m_activeTab = nullptr;
};

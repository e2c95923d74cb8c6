// The variables inspector: a pane that lists channels with their values at the cursor.
#pragma once

#include "UI/Panes/ContainerPane.h"

class eLogGroupList;
class wxMenu;

/// The name says what it lists: the inspector's the device's variables, "Custom 2" that custom group, and any other
/// the channel group of that name.
class eLogGroupWindow : public eContainerPane {
public:
    static constexpr const char* kInspectorName = "Variables Inspector";

    explicit eLogGroupWindow(wxWindow* parent, const wxString& name = kInspectorName);

    void saveSettings(ePaneSettings& settings) const override;
    void loadSettings(const ePaneSettings& settings) override;
    void applyColourScheme() override;

private:
    void rebuild(eChangeSet) override { fillList(); }
    void onCursorMoved() override;

    void fillList();
    void onListKey(wxKeyEvent& event);
    void showContextMenu(int row);
    void appendCustomCommands(wxMenu& menu, int row) const;

    /// Only in a custom group's pane.
    [[nodiscard]] std::vector<eChannelRef>& customChannels() const;
    void removeRow(int row);
    void moveRow(int row, int step);

    int m_customGroup;  ///< counts from 1; 0 for a channel group
    eLogGroupList* m_list;
};

/// None unless the name is that of a channel group or a custom group.
[[nodiscard]] eLogGroupWindow* createLogGroupPane(wxWindow* parent, const wxString& name);

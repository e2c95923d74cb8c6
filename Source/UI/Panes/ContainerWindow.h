// The desktops of the main frame: their tab row above the pane grid, and every way to put a pane on them.
#pragma once

#include "UI/Panes/PaneSettings.h"
#include "UI/Panes/TabsController.h"

#include <functional>
#include <vector>

#include <wx/panel.h>
#include <wx/weakref.h>

class eContainerPane;
class eGridSplitterWindow;
class eTabWindow;

/// The frame makes one and gives it the room beside the side panel. While it lives it is `theContainerWindow`, the
/// heartbeat runs and the pane keys work anywhere in the frame. It has no desktop until a layout is read or
/// `desktopTabs().addNewTab()` is called. Placing a pane first leaves full-size mode.
class eContainerWindow : public wxPanel, private eTabsController {
public:
    explicit eContainerWindow(wxWindow* frame);
    ~eContainerWindow() override;

    [[nodiscard]] eGridSplitterWindow& grid() const { return *m_grid; }
    [[nodiscard]] eTabWindow& desktopTabs() const { return *m_tabs; }

    /// Asks the user for a pane wherever a request has no type; an empty type is Cancel.
    std::function<ePaneSpec(wxWindow* parent)> paneChooser;

    // These give the pane that ends up active, or none. A type that may appear only once is never made twice.

    /// Beside the active pane.
    eContainerPane* addNewPane(wxDirection side, const wxString& type = {}, const ePaneSettings& settings = {});

    /// At the right end, unless the desktop already shows a pane like this.
    eContainerPane* addNewPaneAtEnd(const wxString& type, const ePaneSettings& settings = {});
    eContainerPane* addNewPaneAtEndBySpec(const wxString& type = {}, const ePaneSettings& settings = {});

    /// Asks for a pane to take the active one's cell.
    eContainerPane* replacePane();

    /// Closes the active pane.
    void onClosePane();

    [[nodiscard]] bool isFullSize() const;
    void enterFullSizeMode();
    void leaveFullSizeMode();
    void toggleFullSizePane();

    /// They wrap around.
    void selectNextDesktop() { stepDesktop(1); }
    void selectPreviousDesktop() { stepDesktop(-1); }

    /// In layout order.
    [[nodiscard]] std::vector<eContainerPane*> currentDesktopPanes() const;

    /// With their tabs. The panes are destroyed at once.
    void removeAllDesktops();

    /// The side panel's pane while the panel is expanded; none while it is collapsed.
    void setSidePanelPane(eContainerPane* pane);
    [[nodiscard]] eContainerPane* sidePanelPane() const;

private:
    void onTabSelected(int index, const eTabData&, bool) override;
    eTabData onTabAdded(int index, wxString& name) override;
    eTabData OnTabDuplicated(int index, const eTabData&, wxString& newName) override;
    void OnTabClosed(int index, const eTabData&) override;
    void onTabRename(int index, const eTabData&, const wxString& newName, eRenameMode) override;
    void onAfterTabRename(int, const eTabData&) override;
    void onTabMovedLeft(int index, const eTabData&) override;
    void onTabMovedRight(int index, const eTabData&) override;

    void stepDesktop(int step);
    void showCurrentDesktop();
    void registerLivePanes();
    void activateFirstPane();

    [[nodiscard]] ePaneSpec completeRequest(const wxString& type, const ePaneSettings& settings);
    [[nodiscard]] eContainerPane* activateSinglePane(const ePaneSpec& request);
    [[nodiscard]] eContainerPane* createPaneForSpec(const ePaneSpec& request);
    void showAddedPane(eContainerPane& pane);

    eTabWindow* m_tabs;
    eGridSplitterWindow* m_grid;
    wxWeakRef<wxWindow> m_sidePanelPane;
};

/// None without a main frame.
inline eContainerWindow* theContainerWindow = nullptr;

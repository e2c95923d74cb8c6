// The main window: the side panel and the desktops between the tool bar and the status bar.
// Despite its name it serves the logs of every device family, not only one.
#pragma once

#include "Application/Shortcuts.h"
#include "Engine/Base/Broadcast.h"

#include <wx/frame.h>

class eContainerPane;
class eContainerWindow;
class eLogConsole;
class eSidePanel;
class eStatusBar;

/// Making one reads the settings and starts the engine. It has no project yet, and is not shown.
class ZorFrame : public wxFrame {
public:
    explicit ZorFrame(bool developerMode);
    ~ZorFrame() override;

    [[nodiscard]] bool developerMode() const { return m_developerMode; }
    [[nodiscard]] eContainerWindow& desktops() const { return *m_desktops; }
    [[nodiscard]] eStatusBar& statusBar() const { return *m_statusBar; }

    /// The log manager.
    [[nodiscard]] eContainerPane* sidePanelPane() const;

    void showSidePanel(bool show);
    void toggleLogConsole();
    void setDarkMode(bool dark);
    void layoutPanels();

    /// After the shortcuts have changed.
    void rebuildMenuBar();

private:
    void createStatusBar();
    void updateLogNamesText();
    void onCommand(wxCommandEvent& event);
    void onClose(wxCloseEvent& event);

    bool m_developerMode;
    eShortcuts m_shortcuts{*this};
    eSubscription m_subscription;
    eLogConsole* m_logConsole = nullptr;
    eStatusBar* m_statusBar = nullptr;
    eContainerWindow* m_desktops = nullptr;
    eSidePanel* m_sidePanel = nullptr;
};

/// None in the modes without a main window.
inline ZorFrame* theMainFrame = nullptr;

#include "Application/ZorFrame.h"

#include "Application/Commands.h"
#include "Application/LogConsole.h"
#include "Application/Menus.h"
#include "Application/PaneKinds.h"
#include "Application/StatusBar.h"
#include "Engine/Base/AppInfo.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Base/Trace.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "Engine/Project/EngineSetup.h"
#include "Engine/Project/OpenLog.h"
#include "Engine/Project/ProjectManager.h"
#include "Platform/Clock.h"
#include "Platform/Paths.h"
#include "UI/Graph/Paint/GraphResources.h"
#include "UI/Help/Help.h"
#include "UI/Keys/KeyBindings.h"
#include "UI/Messages/GuiNotifier.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Project/DesktopStorage.h"
#include "UI/Project/ProjectView.h"
#include "UI/Project/SidePanel.h"
#include "UI/Settings/AppSettings.h"
#include "UI/Theme/DarkMode.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

constexpr int kRestoredWidth = 800;
constexpr int kRestoredHeight = 600;
constexpr int kLogConsoleHeight = 100;
constexpr int kLogNamesField = 0;
constexpr int kLogNamesWidth = 4000;

void ensureUserFolders()
{
    ensureFolder(userPath("DEFAULT"));
    wxSetWorkingDirectory(userPath());
}

void loadDefinitions()
{
    const std::int64_t start = performanceCounter();
    startEngine();
    debugTrace("Load project def took: %i ms\n", static_cast<int>(secondsSince(start) * 1000));
}

}  // namespace

ZorFrame::ZorFrame(bool developerMode)
    : wxFrame(nullptr, wxID_ANY, theAppCaption, wxDefaultPosition, scaledSize({kRestoredWidth, kRestoredHeight})),
      m_developerMode(developerMode)
{
    theMainFrame = this;
    setMainWindow(this);
    setWindowIconFromResource(this, kApplicationIconId);
    m_logConsole = new eLogConsole(this);
    m_logConsole->Hide();

    ensureUserFolders();
    theKeyBindings.setDefaults();
    theAppSettings.load();
    loadDefinitions();
    initGraphLogResources(GetFont());
    registerPaneKinds();
    installProjectWindows();

    rebuildMenuBar();
    fillToolBar(*CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER | wxBORDER_NONE));
    createStatusBar();
    m_desktops = new eContainerWindow(this);
    m_sidePanel = new eSidePanel(this);

    Bind(wxEVT_MENU, &ZorFrame::onCommand, this);
    Bind(
        wxEVT_BUTTON, [](wxCommandEvent&) { postFrameCommand(kCommandToggleSidePanel); }, kSidePanelButtonId);
    Bind(wxEVT_CLOSE_WINDOW, &ZorFrame::onClose, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent&) { layoutPanels(); });
#ifdef __WXGTK__
    // Shown at once rather than once the window manager has told the size of its frame: meanwhile GTK lays the
    // window out 2 px wide, narrower than the tool bar can be, and warns on standard error at every start.
    m_deferShow = false;
#endif
    Maximize();
    layoutPanels();
}

ZorFrame::~ZorFrame()
{
    theChildrenManager.showAlarmLabels = nullptr;
    theChildrenManager.shutdown();
    theHelp.reset();
    setMainWindow(nullptr);
    theMainFrame = nullptr;
}

void ZorFrame::createStatusBar()
{
    m_statusBar = new eStatusBar(this);
    m_statusBar->addField({.width = kLogNamesWidth, .textColour = kTextColour(), .background = kWindowBackground()});
    theChildrenManager.showAlarmLabels = [this](const eAlarmLabels& labels) { m_statusBar->showAlarmLabels(labels); };
    m_subscription = theBroadcast.subscribe([this](eChange change) {
        if (change == eChange::Project)
            updateLogNamesText();
    });
}

void ZorFrame::updateLogNamesText()
{
    const wxString names = logNamesText();
    m_statusBar->setFieldValue(kLogNamesField, names);
    debugTrace("Status: %s\n", names);
}

void ZorFrame::rebuildMenuBar()
{
    const wxMenuBar* old = GetMenuBar();
    SetMenuBar(createMenuBar(m_developerMode));
    delete old;
}

eContainerPane* ZorFrame::sidePanelPane() const
{
    return &m_sidePanel->logManager();
}

void ZorFrame::showSidePanel(bool show)
{
    theAppSettings.sidePanelShow = show;
    m_sidePanel->setCollapsed();
    layoutPanels();
}

void ZorFrame::toggleLogConsole()
{
    m_logConsole->Show(!m_logConsole->IsShown());
    layoutPanels();
}

void ZorFrame::setDarkMode(bool dark)
{
    setColourScheme(dark);
    // The field of the log names takes the new scheme too, so that the bar stays in one.
    m_statusBar->setFieldValueAndColours(kLogNamesField, logNamesText(), kTextColour(), kWindowBackground());
    theChildrenManager.applyColourSchemeToAll();
    m_sidePanel->applyColourScheme();
    theHelp.applyColourScheme();
    fillToolBar(*GetToolBar());
    Refresh();
}

void ZorFrame::layoutPanels()
{
    const wxSize client = GetClientSize();
    const int statusTop = std::max(client.y - m_statusBar->height(), 0);
    const int consoleTop = std::max(statusTop - (m_logConsole->IsShown() ? kLogConsoleHeight : 0), 0);
    const int sideWidth = std::min(eSidePanel::wantedWidth(client.x), client.x);

    m_sidePanel->SetSize(0, 0, sideWidth, consoleTop);
    m_desktops->SetSize(sideWidth, 0, client.x - sideWidth, consoleTop);
    m_logConsole->SetSize(0, consoleTop, client.x, kLogConsoleHeight);
    m_statusBar->SetSize(0, statusTop, client.x, m_statusBar->height());
}

void ZorFrame::onCommand(wxCommandEvent& event)
{
    if (const eCommand* command = findCommand(event.GetId())) {
        command->run(*this);
        return;
    }
    const std::vector<ePaneSpec> favourites = sortedFavourites();
    const auto favourite = static_cast<std::size_t>(event.GetId() - kCommandFirstFavourite);
    if (favourite < favourites.size())
        m_desktops->addNewPaneAtEnd(favourites[favourite].type, favourites[favourite].settings);
    else
        event.Skip();
}

void ZorFrame::onClose(wxCloseEvent& event)
{
    if (event.CanVeto()) {
        if (isProgressRunning() ||
            showMessageBox("Are you sure to exit the application?", wxYES_NO | wxICON_QUESTION) != wxYES) {
            event.Veto();
            return;
        }
        m_desktops->leaveFullSizeMode();
        // The files that could not be saved are told in one box, with the question whether to leave all the same.
        const eGatheredErrors gathered;
        theAppSettings.save();
        saveLogChannelsConfig();
        if (!theProjectManager.saveBeforeLeaving()) {
            event.Veto();
            return;
        }
    }
    event.Skip();
}

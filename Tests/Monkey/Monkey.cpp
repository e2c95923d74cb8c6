#include "Monkey/Monkey.h"

#include "Application/Commands.h"
#include "Application/ZorFrame.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Clock.h"
#include "Platform/Paths.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Messages/GuiNotifier.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/ContainerPane.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Panes/PaneFactory.h"
#include "UI/Project/ProjectView.h"
#include "UI/Widgets/TreeList/TreeListCtrl.h"

#include <gtk/gtk.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/tokenzr.h>
#include <wx/toolbar.h>

namespace {

constexpr int kPaceMs = 40;
constexpr unsigned kLongestStallSeconds = 120;
constexpr std::size_t kMostPanes = 14;
constexpr int kMostActionsInOneDialog = 300;

constexpr const char* kModifiers[] = {"", "", "", "", "ctrl+", "ctrl+", "shift+", "ctrl+shift+", "alt+"};
// Tab walks the cells of the grids and the panes of a desktop; the function keys are the frame's shortcuts (the
// manual, full size, the editors, coach mode, adding and closing panes); "equal" and the keypad's keys are the
// graphs', scatter plots', tree lists' and map's own.
constexpr const char* kKeys[] = {"Up",     "Down",   "Left",        "Right",       "Home",    "End",   "Prior", "Next",
                                 "Insert", "Delete", "BackSpace",   "Return",      "Escape",  "space", "plus",  "minus",
                                 "comma",  "period", "F2",          "F3",          "F5",      "1",     "2",     "3",
                                 "Tab",    "Tab",    "equal",       "F1",          "F4",      "F6",    "F7",    "F8",
                                 "F9",     "KP_Add", "KP_Subtract", "KP_Multiply", "KP_Enter"};
constexpr const char* kValues[] = {"0",   "1",      "-1",        "7",    "0.001", "1e9", "99999999999",
                                   "rpm", "@SPEED", "ecu.flags", "math", "x",     "nan", "1/0"};

void say(const wxString& text)
{
    std::printf("%s\n", toUtf8(text).c_str());
    std::fflush(stdout);
}

/// The innermost modal dialog or window that holds the input, such as the manual opened from a dialog, or else the
/// main frame.
wxWindow& frontWindow()
{
    wxWindow* front = theMainFrame;
    const GtkWidget* grab = gtk_grab_get_current();
    for (wxWindow* window : wxTopLevelWindows) {
        const auto* dialog = dynamic_cast<wxDialog*>(window);
        if (window->IsShown() && grab && window->GetHandle() == grab)
            return *window;
        if (window->IsShown() && dialog && dialog->IsModal())
            front = window;
    }
    return *front;
}

/// Windows without children, the large ones several times.
void collectTargets(wxWindow& window, std::vector<wxWindow*>& targets)
{
    constexpr int kPixelsPerWeight = 150 * 150;
    const std::size_t before = targets.size();
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsShown() && !child->IsBeingDeleted())
            collectTargets(*child, targets);
    }
    const wxSize size = window.GetSize();
    const int weight = targets.size() == before ? 1 + std::min(size.x * size.y / kPixelsPerWeight, 8) : 1;
    targets.insert(targets.end(), weight, &window);
}

}  // namespace

eMonkey::eMonkey(unsigned seed, int seconds, const wxString& folder)
    : m_random(seed), m_folder(folder), m_start(performanceCounter()), m_seconds(seconds),
      m_busyFile(joinPath(folder, "busy")), m_input(popen("sh", "w"))
{
    setFileChooser([this](eFileRequest& request) { return chooseFiles(request); });
    theMainFrame->Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) { event.Veto(); });
    for (const ePaneKind& kind : paneKinds())
        theContainerWindow->addNewPane(below(2) ? wxRIGHT : wxBOTTOM, kind.type);
    Register();
    Start(kPaceMs);
}

eMonkey::~eMonkey()
{
    setFileChooser({});
    pclose(m_input);
}

int eMonkey::Enter(wxDialog* dialog)
{
    say("dialog " + dialog->GetTitle());
    // The desktop's own file dialogs would let it roam the disk.
    return dynamic_cast<wxFileDialog*>(dialog) || dynamic_cast<wxDirDialog*>(dialog) ? wxID_CANCEL : wxID_NONE;
}

void eMonkey::Notify()
{
    alarm(kLongestStallSeconds);
    if (wxFileExists(m_busyFile) || isProgressRunning())
        return;
    if (secondsSince(m_start) < m_seconds)
        act();
    else
        finish();
}

void eMonkey::finish()
{
    say(wxString::Format("%d actions without a fault", m_actions));
    std::_Exit(EXIT_SUCCESS);  // it may stand inside any number of dialogs and menus
}

void eMonkey::act()
{
    struct eHabit {
        void (eMonkey::*action)();
        int inFrame;  ///< its share of a hundred actions
        int inDialog;
    };
    static constexpr eHabit kHabits[] = {{&eMonkey::click, 36, 42},         {&eMonkey::drag, 12, 4},
                                         {&eMonkey::useContextMenu, 12, 4}, {&eMonkey::pressKeys, 24, 16},
                                         {&eMonkey::typeValue, 1, 18},      {&eMonkey::answerDialog, 6, 16},
                                         {&eMonkey::runCommand, 4, 0},      {&eMonkey::handleLogs, 2, 0},
                                         {&eMonkey::openPane, 2, 0},        {&eMonkey::resizeFrame, 1, 0}};

    // A dialog that random keys and clicks do not close would hold it for the rest of the run.
    wxWindow& front = frontWindow();
    m_actionsInDialog = &front == m_dialog ? m_actionsInDialog + 1 : 0;
    m_dialog = &front == theMainFrame ? nullptr : &front;
    if (m_dialog && m_actionsInDialog > kMostActionsInOneDialog) {
        say("close " + front.GetLabel());
        front.Close();
        return;
    }

    // Only GTK knows of an open menu or message box.
    const bool inFrame = g_main_depth() == 1 && !gtk_grab_get_current();
    int roll = below(100);
    for (const eHabit& habit : kHabits) {
        if ((roll -= inFrame ? habit.inFrame : habit.inDialog) < 0) {
            ++m_actions;
            (this->*habit.action)();
            return;
        }
    }
}

void eMonkey::runCommand()
{
    const bool needsLog = theLogStore.fileCount() == 0 && below(4) > 0;
    const int id = needsLog ? kCommandOpenLog : anyOf(allCommands()).id;
    say(wxString::Format("command %d", id));
    postFrameCommand(id);
}

/// Loading, removing and clearing logs are rare among all commands and clicks, and where most faults hide.
void eMonkey::handleLogs()
{
    switch (below(5)) {
    case 0:
    case 1:
        say("command open log");
        postFrameCommand(kCommandOpenLog);
        break;
    case 2:
        say("command clear log");
        postFrameCommand(kCommandClearLog);
        break;
    default: removeLog(); break;
    }
}

/// Selects any row of the log manager and presses its remove tool, as a user would with two clicks.
void eMonkey::removeLog()
{
    auto* manager = dynamic_cast<eContainerPane*>(wxWindow::FindWindowById(kLogManagerId));
    wxTreeListCtrl2* tree = nullptr;
    const wxToolBar* tools = nullptr;
    for (wxWindow* child : manager ? manager->GetChildren() : wxWindowList()) {
        tree = tree ? tree : dynamic_cast<wxTreeListCtrl2*>(child);
        // The tools lie in an area of their own.
        for (wxWindow* grandchild : child->GetChildren())
            tools = tools ? tools : dynamic_cast<wxToolBar*>(grandchild);
    }
    if (!tree || !tools)
        return;
    // Mostly a log: a lap row only selects.
    std::vector<wxTreeItemId> rows;
    const bool logsOnly = below(4) > 0;
    for (wxTreeItemId item = tree->GetNext(tree->GetRootItem()); item.IsOk(); item = tree->GetNext(item)) {
        if (!logsOnly || tree->GetItemParent(item) == tree->GetRootItem())
            rows.push_back(item);
    }
    if (rows.empty())
        return;
    const wxTreeItemId row = anyOf(rows);
    say("remove log " + tree->GetItemText(row, eProjectView::kNameColumn));
    tree->SelectItem(row);
    if (tools->GetToolEnabled(eProjectView::kRemove)) {
        wxCommandEvent press(wxEVT_TOOL, eProjectView::kRemove);
        manager->ProcessWindowEvent(press);
    }
}

void eMonkey::openPane()
{
    const wxString type = anyOf(paneKinds()).type;
    const wxDirection side = below(2) ? wxRIGHT : wxBOTTOM;
    say("pane " + type);
    if (theChildrenManager.livePanes().size() < kMostPanes)
        theMainFrame->CallAfter([=] { theContainerWindow->addNewPane(side, type); });
}

void eMonkey::click()
{
    constexpr const char* kClicks[] = {"click 1",
                                       "click 1",
                                       "click 1",
                                       "click 1",
                                       "click --repeat 2 --delay 30 1",
                                       "click --repeat 3 --delay 10 4",
                                       "click --repeat 3 --delay 10 5",
                                       "click 2",
                                       "keydown ctrl click 1 keyup ctrl",
                                       "keydown shift click 1 keyup shift"};
    const wxString place = pointAt(anyWindow());
    xdotool(place + anyOf(kClicks));
}

void eMonkey::drag()
{
    const wxWindow& window = anyWindow();
    const int button = below(4) ? 1 : 2 + below(2);
    wxString commands = pointAt(window) << "mousedown " << button << " ";
    commands << "sleep 0.03 " << pointAt(window) << "sleep 0.03 ";
    commands << pointAt(below(4) ? window : anyWindow());
    xdotool(commands << "sleep 0.03 mouseup " << button);
}

void eMonkey::useContextMenu()
{
    wxString commands = pointAt(anyWindow()) + "click 3 sleep 0.2 key --delay 5";
    for (int steps = 1 + below(20); steps > 0; --steps)
        commands += " Down";
    // Now and then into the submenu of the row reached, if it has one, and down its rows.
    if (below(4) == 0) {
        commands += " Right";
        for (int steps = below(6); steps > 0; --steps)
            commands += " Down";
    }
    xdotool(commands + " Return");
}

void eMonkey::pressKeys()
{
    wxString commands = "key";
    for (int count = 1 + below(3); count > 0; --count) {
        commands << " " << anyOf(kModifiers);
        commands << (below(2) ? wxString(anyOf(kKeys)) : wxString(static_cast<char>('a' + below(26))));
    }
    xdotool(commands);
}

void eMonkey::typeValue()
{
    const wxString place = pointAt(anyWindow());
    xdotool(place + "click 1 key ctrl+a type -- " + anyOf(kValues));
}

void eMonkey::answerDialog()
{
    wxWindow* button = frontWindow().FindWindow(below(3) ? wxID_OK : wxID_CANCEL);
    xdotool(button && below(2) ? pointAt(*button) + "click 1" : wxString(below(2) ? "key Return" : "key Escape"));
}

void eMonkey::resizeFrame()
{
    theMainFrame->Maximize(false);
    if (below(3) == 0)
        theMainFrame->SetSize(0, 0, 200 + below(1200), 150 + below(700));
    else
        theMainFrame->Maximize();
}

std::vector<wxString> eMonkey::chooseFiles(const eFileRequest& request)
{
    const wxArrayString patterns = wxStringTokenize(request.wildcard.AfterFirst('|').BeforeFirst('|'), "; ");
    wxArrayString files;
    for (const wxString& pattern : patterns)
        wxDir::GetAllFiles(m_folder, &files, pattern);
    files.Sort();

    wxString path = m_folder;
    if (!files.empty() && below(5) > 0)
        path = anyOf(files);
    else if (!patterns.empty())
        path = replaceExtension(joinPath(m_folder, wxString("new") << below(3)), patterns[0].AfterLast('.'));
    say("file " + path);
    return below(10) > 0 ? std::vector{path} : std::vector<wxString>();
}

wxWindow& eMonkey::anyWindow()
{
    std::vector<wxWindow*> targets;
    collectTargets(frontWindow(), targets);
    return *anyOf(targets);
}

wxString eMonkey::pointAt(const wxWindow& window)
{
    const wxRect area(window.ClientToScreen(wxPoint()), window.GetClientSize());
    const int x = std::max(area.x + below(area.width), 0);
    return wxString::Format("mousemove %d %d ", x, std::max(area.y + below(area.height), 0));
}

void eMonkey::xdotool(const wxString& commands)
{
    const eContainerPane* pane = theChildrenManager.activePane();
    say(commands + "  # " + (&frontWindow() != theMainFrame || !pane ? frontWindow().GetLabel() : pane->title()));
    std::fclose(std::fopen(toUtf8(m_busyFile).c_str(), "w"));
    std::fprintf(m_input, "xdotool %s; rm '%s'\n", toUtf8(commands).c_str(), toUtf8(m_busyFile).c_str());
    std::fflush(m_input);
}

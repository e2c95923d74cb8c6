#include "Application/Commands.h"
#include "Application/GeneralOptionsDialog.h"
#include "Application/KeysWizardDialog.h"
#include "Application/LapMethodDialog.h"
#include "Application/SplashScreen.h"
#include "Application/ZorFrame.h"
#include "Tools/TestRunner.h"
#include "UI/Files/WindowCapture.h"
#include "UI/Help/Help.h"
#include "UI/Maths/MathTree.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/ContainerPane.h"
#include "UI/Panes/PaneFactory.h"
#include "UI/Theme/Colours.h"
#include "UI/Video/Overlay/CoachMode.h"

namespace {

void onMathsEditor(ZorFrame& frame)
{
    eMathTree(&frame).ShowModal();
}

void onOptions(ZorFrame& frame)
{
    showGeneralOptionsDialog();
    frame.layoutPanels();
    frame.Refresh();
}

void onCustomizeKeys(ZorFrame& frame)
{
    if (eKeysWizardDialog(&frame, frame.developerMode()).ShowModal() == wxID_CANCEL)
        theKeyBindings = theKeyBindingsBackup;

    // Not while the old menu is still running its command.
    frame.CallAfter(&ZorFrame::rebuildMenuBar);
}

void onLapEditor(ZorFrame& frame)
{
    if (const std::optional<eLapSplittingMethod> method = askLapSplittingMethod(&frame))
        eLapEditor(&frame, *method).ShowModal();
}

void onHelp(ZorFrame& frame)
{
    wxString page;
    if (const eContainerPane* pane = theChildrenManager.activePane())
        page =
            pane == frame.sidePanelPane() ? "working_with_logs_-_log_manager.html" : helpPageForType(pane->typeName());
    showHelpTopic(&frame, page);
}

void onFullScreen(ZorFrame& frame)
{
    frame.ShowFullScreen(!frame.IsFullScreen(),
                         wxFULLSCREEN_NOMENUBAR | wxFULLSCREEN_NOBORDER | wxFULLSCREEN_NOCAPTION);
}

void onCaptureChild(ZorFrame& frame)
{
    if (eContainerPane* pane = theChildrenManager.activePane())
        exportWindowToPng(&frame, pane);
}

void onUndoRedo(ZorFrame&)
{
    theChildrenManager.forwardUndoRedo();
}

}  // namespace

std::vector<eCommand> toolCommands()
{
    return {
        {kCommandMathsEditor, onMathsEditor, "Maths Editor", eKEY_GLOBAL_MATHS_EDITOR},
        {kCommandCoachMode, [](ZorFrame& frame) { new eCoachMode(frame); }, "Coach Mode", eKEY_GLOBAL_COACH_MODE},
        {kCommandOptions, onOptions, "Options...", eKEY_GLOBAL_OPTIONS, "configuration", "Configuration",
         "configuration"},
        {kCommandCustomizeKeys, onCustomizeKeys, "C&ustomize keys...", eKEY_GLOBAL_CUSTOMIZE_KEYS, "keyboard"},
        {kCommandLapEditor, onLapEditor, "Lap Editor", eKEY_GLOBAL_LAP_EDITOR},
        {kCommandHelp, onHelp, "&View &Help", eKEY_GLOBAL_HELP, {}, "Help", "help"},
        {wxID_ABOUT, [](ZorFrame&) { showAboutScreen(); }, "&About", eKEY_GLOBAL_ABOUT},
        {kCommandFullScreen, onFullScreen, "Show &full screen", eKEY_GLOBAL_TOGGLE_FULLSCREEN},
        {wxID_EXIT, [](ZorFrame& frame) { frame.Close(); }, "&Exit", eKEY_GLOBAL_EXIT},
        {kCommandCaptureChild, onCaptureChild, "Capture selected child\tCtrl+Shift+K"},

        // No menu offers these.
        {kCommandContributors, [](ZorFrame&) { showContributorsScreen(); }},
        {kCommandChangeLog, [](ZorFrame& frame) { showHelpTopic(&frame, "change_log.html"); }},
        {kCommandToggleLogConsole, &ZorFrame::toggleLogConsole},
        {kCommandOpenChannelsInspector, [](ZorFrame&) { openChannelsInspector(); }},
        {kCommandToggleDarkMode, [](ZorFrame& frame) { frame.setDarkMode(!theDarkModeOn); }},
        {kCommandStartTestRunner, [](ZorFrame&) { startTestRunner(); }},
        {wxID_UNDO, onUndoRedo},
        {wxID_REDO, onUndoRedo},
    };
}

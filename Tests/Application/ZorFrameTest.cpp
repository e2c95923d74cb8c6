#include "Application/ZorFrame.h"

#include "Application/Commands.h"
#include "Application/DesktopFiles.h"
#include "Engine/Base/Files.h"
#include "Engine/Project/ProjectManager.h"
#include "Platform/Paths.h"
#include "Support/Engine/JourneyProject.h"
#include "Support/Gui/TestPane.h"
#include "Support/Gui/Windows.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Help/Help.h"
#include "UI/Keys/KeyBindings.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Panes/TabWindow.h"
#include "UI/Project/SidePanel.h"
#include "UI/Settings/AppSettings.h"

#include <set>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class MainFrame : public testing::Test {
protected:
    MainFrame()
    {
        registerTestPanes();
        EXPECT_TRUE(theProjectManager.loadProject(
            writeJourneyProject("<desktop name='One'><window type='Histogram' s.name='A'/></desktop>")));
        showAndWait(*frame);
    }

    void run(int id) const
    {
        postFrameCommand(id);
        pumpEvents();
    }

    static void choose(std::vector<wxString> paths)
    {
        setFileChooser([paths](eFileRequest&) { return paths; });
    }

    static void acceptNextDialog()
    {
        onNextDialog([](wxDialog& dialog) { pressButton(dialog, wxID_OK); });
    }

    wxWeakRef<ZorFrame> frame = new ZorFrame(false);
    const wxString layout = sandbox().path("Dir/Run.tmlayout");
};

}  // namespace

TEST(Commands, NoIdAndNoShortcutIsDefinedTwice)
{
    std::set<int> ids;
    std::set<eKey> keys;
    for (const eCommand& command : allCommands()) {
        EXPECT_TRUE(ids.insert(command.id).second) << command.id;
        EXPECT_TRUE(command.key == eKEY_NONE || keys.insert(command.key).second) << command.id;
    }
}

TEST_F(MainFrame, FavouritesAreListedByTypeAndAddTheirPane)
{
    theChildrenManager.addFavourite({"Histogram", ePaneSettings({{"name", "B"}})});
    theChildrenManager.addFavourite({"GraphLog", ePaneSettings({{"name", "G"}})});
    theChildrenManager.addFavourite({"Histogram", ePaneSettings({{"name", "C"}})});
    pumpEvents();
    EXPECT_TRUE(frame->GetMenuBar()->FindItem(kCommandFirstFavourite + 2));

    for (const int position : {1, 0, 3})
        run(kCommandFirstFavourite + position);
    EXPECT_EQ(currentShape(), "x(A B G)");
}

TEST_F(MainFrame, TheSidePanelGivesAndTakesRoom)
{
    const auto desktopsLeft = [&] { return frame->desktops().GetPosition().x; };
    EXPECT_EQ(desktopsLeft(), 265);

    run(kCommandHideSidePanel);
    run(kCommandHideSidePanel);
    EXPECT_EQ(desktopsLeft(), 30);
    pressButton(*frame, kSidePanelButtonId);
    pumpEvents();
    EXPECT_EQ(desktopsLeft(), 265);

    run(kCommandHelp);
    EXPECT_EQ(theHelp.shownPage(), "histogram.html");
    run(kCommandShowSidePanel);
    run(kCommandHelp);
    EXPECT_EQ(theHelp.shownPage(), "working_with_logs_-_log_manager.html");
}

TEST_F(MainFrame, TheMenusShowNewShortcutsOnlyAfterOk)
{
    for (const auto& [button, label] : {std::pair{wxID_CANCEL, "&Open log\tCtrl+O"}, {wxID_OK, "&Open log\tCtrl+J"}}) {
        onNextDialog([id = button](wxDialog& dialog) {
            theKeyBindings.entry(eKEY_GLOBAL_OPEN_LOG).key = 'J';
            pressButton(dialog, id);
        });
        run(kCommandCustomizeKeys);
        pumpEvents();
        EXPECT_EQ(frame->GetMenuBar()->GetLabel(kCommandOpenLog), label);
    }
}

TEST_F(MainFrame, TheCutKeyInATextFieldDoesNotClearTheLogs)
{
    pressKeys("ctrl+x");
    EXPECT_TRUE(waitUntil([] { return sandbox().user.messages.size() == 1; }));

    frame->desktops().desktopTabs().addNewTab();
    EXPECT_TRUE(waitUntil([] { return dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus()); }));
    pressKeys("ctrl+a ctrl+x");
    EXPECT_TRUE(waitUntil([] { return static_cast<wxTextCtrl*>(wxWindow::FindFocus())->IsEmpty(); }));
    EXPECT_THAT(sandbox().user.messages, ElementsAre("Do you want to clear the log?"));
}

TEST_F(MainFrame, TheLightSchemeAndTheLogConsoleCanBeSwitchedOn)
{
    const int height = frame->desktops().GetSize().y;
    run(kCommandToggleDarkMode);
    run(kCommandToggleLogConsole);
    saveScreenshot(*frame, "light");

    EXPECT_EQ(frame->GetToolBar()->GetBackgroundColour(), wxColour(240, 240, 240));
    EXPECT_EQ(frame->desktops().GetSize().y, height - 100);
}

TEST_F(MainFrame, ClosingSavesOnlyAfterYes)
{
    addTestPane("B");
    run(kCommandToggleFullSizePane);

    sandbox().user.answers = {wxNO, wxYES};
    run(wxID_EXIT);
    EXPECT_FALSE(wxFileExists(eAppSettings::filePath()));
    run(wxID_EXIT);

    EXPECT_TRUE(waitUntil([&] { return !frame; }));
    EXPECT_TRUE(wxFileExists(eAppSettings::filePath()));
    EXPECT_THAT(fileContent(layout), HasSubstr("s.name=\"B\""));
}

TEST_F(MainFrame, RestoreDropsChangesAndSaveAsOpensTheCopy)
{
    addTestPane("B");
    sandbox().user.answers = {wxCANCEL, wxOK};
    run(kCommandRestoreProject);
    EXPECT_EQ(currentShape(), "x(A B)");
    run(kCommandRestoreProject);
    EXPECT_EQ(currentShape(), "x(A)");

    acceptNextDialog();
    run(kCommandSaveProjectAs);
    EXPECT_EQ(theProjectManager.getProjectFilePath(), sandbox().path("Run copy/Run copy.tmproject"));
    EXPECT_EQ(theChildrenManager.layoutPath, sandbox().path("Run copy/Run copy.tmlayout"));
}

TEST_F(MainFrame, PackingClaimsSuccessOnlyAfterIt)
{
    const auto successes = [] { return std::ranges::count(sandbox().user.messages, "Project packed successfully."); };
    onNextDialog([](wxDialog& dialog) {
        sandbox().write("Run", "a file where the folder is to be");
        dialog.EndModal(wxID_OK);
    });
    run(kCommandPackProject);
    EXPECT_EQ(successes(), 0);

    acceptNextDialog();
    run(kCommandPackProject);
    EXPECT_EQ(successes(), 1);
}

TEST_F(MainFrame, TemplatesComeBackAndTheirFailuresAreReported)
{
    choose({sandbox().path("Template.tmlayout")});
    run(kCommandExportDesktops);
    addTestPane("B");
    run(kCommandImportDesktops);
    EXPECT_EQ(currentShape(), "x(A)");
    EXPECT_EQ(theChildrenManager.layoutPath, layout);

    choose({sandbox().write("Cut.tmlayout", "<layout><desk")});
    run(kCommandImportDesktops);
    EXPECT_EQ(currentShape(), "x(A)");
    choose({sandbox().path("Missing/Template.tmlayout")});
    run(kCommandExportDesktops);
    EXPECT_THAT(sandbox().user.messages, ElementsAre(HasSubstr("Cut.tmlayout"), HasSubstr("could not be saved")));
}

TEST_F(MainFrame, DesktopsFallBackToTheUsersDefaultWithoutTakingItsPath)
{
    const wxString missing = sandbox().path("Missing/Run.tmlayout");
    theChildrenManager.layoutPath = missing;
    ASSERT_TRUE(theChildrenManager.saveLayout(userPath("programDefaultCircuit.tmlayout")));

    addTestPane("B");
    loadDesktops();
    EXPECT_EQ(currentShape(), "x(A)");
    EXPECT_EQ(theChildrenManager.layoutPath, missing);
}

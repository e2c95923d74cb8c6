#include "Application/KeysWizardDialog.h"

#include "Engine/Base/Text.h"
#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"

#include <gmock/gmock.h>
#include <wx/clipbrd.h>
#include <wx/grid.h>
#include <wx/notebook.h>

using testing::ElementsAre;
using testing::StartsWith;

namespace {

class KeysWizard : public testing::Test {
protected:
    KeysWizard() { showAndWait(wizard); }

    struct eRow {
        wxGrid* grid = nullptr;
        int index = 0;
    };

    eRow find(const wxString& name)
    {
        for (wxGrid* grid : grids) {
            for (int row = 0; row < grid->GetNumberRows(); ++row) {
                if (grid->GetCellValue(row, 0) == name)
                    return {grid, row};
            }
        }
        throw std::logic_error("No such row");
    }

    void press(const wxString& name, const wxString& keys)
    {
        const eRow row = find(name);
        row.grid->GoToCell(row.index, 1);
        pressKeys(keys);
    }

    /// The action's keys, which the grid must show too.
    std::string keysOf(const wxString& name)
    {
        const eRow row = find(name);
        const wxString keys = eKeyBindings::keyText(*theKeyBindings.getKeyByName(name));
        EXPECT_EQ(row.grid->GetCellValue(row.index, 1), keys) << name;
        return toUtf8(keys);
    }

    eKeysWizardDialog wizard{nullptr, true};
    std::vector<wxGrid*> grids = findChildren<wxGrid>(wizard);
    wxNotebook& notebook = *findChildren<wxNotebook>(wizard).at(0);
    eRecordingNotifier& user = sandbox().user;
};

}  // namespace

TEST_F(KeysWizard, CapturesAndRemovesKeysAndKeepsABackup)
{
    EXPECT_EQ(grids[0]->GetNumberRows() + grids[1]->GetNumberRows(), 83);
    EXPECT_EQ(grids[0]->GetCellValue(0, 0), "Desktops->Add Graph Log panel");
    EXPECT_EQ(grids[0]->GetCellValue(1, 0), "Desktops->Add new panel");

    pressKeys("Up Down Return Control_L");
    saveScreenshot(wizard, "shortcuts-wizard");
    pressKeys("ctrl+alt+k");
    EXPECT_EQ(keysOf("Desktops->Add new panel"), "Ctrl+Alt+K");

    press("File->Open log", "Return Control_L Escape Return ctrl+o");
    EXPECT_EQ(keysOf("File->Open log"), "Ctrl+O");
    EXPECT_TRUE(wizard.IsShown());
    pressKeys("Delete");
    EXPECT_EQ(keysOf("File->Open log"), "");
    EXPECT_EQ(eKeyBindings::keyText(*theKeyBindingsBackup.getKeyByName("File->Open log")), "Ctrl+O");
    EXPECT_THAT(user.messages, ElementsAre());
}

TEST_F(KeysWizard, RefusesSingleKeysForMenusAndBareDigits)
{
    const std::string zoomKeys = keysOf("Zoom in");
    press("File->Open log", "Return 7 Next");
    press("Zoom in", "Return 7");
    saveScreenshot(wizard, "shortcuts-wizard-graph-log");
    EXPECT_THAT(user.messages,
                ElementsAre(StartsWith("You cannot assign one-key"), StartsWith("This shortcut is res")));
    EXPECT_EQ(keysOf("File->Open log"), "Ctrl+O");
    EXPECT_EQ(keysOf("Zoom in"), zoomKeys);
}

TEST_F(KeysWizard, TakesKeysOverFromTheOtherPageOnlyOnYes)
{
    user.answers = {wxNO, wxYES};
    pressKeys("Prior");
    press("Zoom in", "Return F1");
    EXPECT_EQ(keysOf("Help->View help"), "F1");
    EXPECT_EQ(user.messages.at(0), "F1 is already assigned to Help->View help. \nDo you want to take over?");

    pressKeys("Return F1");
    EXPECT_EQ(keysOf("Zoom in"), "F1");
    EXPECT_EQ(keysOf("Help->View help"), "");
}

TEST_F(KeysWizard, ACaptureEndsWithAChangeOfPageOrRestoreDefault)
{
    const auto expectDefaults = [this] {
        for (const eKeyBinding& binding : theKeyBindingsBackup.entries())
            EXPECT_EQ(keysOf(binding.name), toUtf8(eKeyBindings::keyText(binding))) << binding.name;
    };
    press("File->Open log", "Return");
    notebook.SetSelection(1);
    grids[1]->SetFocus();
    pressKeys("ctrl+alt+k");
    expectDefaults();

    press("Zoom in", "Delete Return");
    user.answers = {wxYES};
    pressButton(wizard, eKeysWizardDialog::kRestoreDefaultId);
    pressKeys("ctrl+alt+k");
    expectDefaults();
}

TEST_F(KeysWizard, ADoubleClickCapturesAndAKeyWithoutACodeIsIgnored)
{
    wxGrid& grid = *grids[0];
    const wxString name = grid.GetCellValue(2, 0);
    clickAt(*grid.GetGridWindow(), grid.CellToRect(2, 0).GetPosition() + wxPoint(5, 5), 1, 2);
    wxKeyEvent keyWithoutCode(wxEVT_CHAR_HOOK);
    keyWithoutCode.SetControlDown(true);
    grid.ProcessWindowEvent(keyWithoutCode);
    pressKeys("ctrl+alt+k");
    EXPECT_EQ(keysOf(name), "Ctrl+Alt+K");
}

TEST_F(KeysWizard, ARightClickCopiesThePageForADeveloper)
{
    clickAt(*grids[0]->GetGridWindow(), {5, 5}, 3);
    const wxClipboardLocker clipboard;
    wxTextDataObject text;
    ASSERT_TRUE(wxTheClipboard->GetData(text));
    EXPECT_THAT(toUtf8(text.GetText()), testing::HasSubstr("\nFile->Open log\tCtrl+O\n"));
}

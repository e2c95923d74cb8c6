#include "Engine/Base/Text.h"
#include "Engine/Maths/MathManager.h"
#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"
#include "Support/TestAliases.h"
#include "Support/TestChannels.h"
#include "Support/TestGraphs.h"
#include "UI/Export/AutoExportWizard.h"
#include "UI/Export/ExportWizardCSV.h"
#include "UI/Files/FileDialogs.h"

#include <gmock/gmock.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

template <typename Window>
Window& child(const wxWindow& dialog, std::size_t index = 0)
{
    return *findChildren<Window>(dialog).at(index);
}

void sendCommand(wxWindow& control, wxEventType type, int id)
{
    wxCommandEvent event(type, id);
    control.ProcessWindowEvent(event);
}

void chooseFrequency(const wxWindow& dialog, const wxString& label)
{
    auto& choice = child<wxChoice>(dialog);
    ASSERT_TRUE(choice.SetStringSelection(label));
    sendCommand(choice, wxEVT_CHOICE, choice.GetId());
}

void click(const wxWindow& control)
{
    clickAt(control, {10, control.GetSize().y / 2});
}

class ExportDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        declareChannels({{.name = "ecu.speed", .divider = 10}, {.name = "ecu.a;b"}, {.name = "ecu.unseen"}});
        addTestLog(kTicks);
        fillChannelWith("ecu.speed", 50, [](double seconds) { return 50 * seconds; });
        fillConstantChannel("ecu.a;b", 25, 7);
        tab = tabShowing({"ecu.speed", "ecu.a;b"});
    }

    static constexpr int kTicks = 30000;
    eGraphTab tab;
};

TEST_F(ExportDialogs, PreviewIsTheStartOfWhatTheExporterWrites)
{
    eExportWizardCSV dialog(nullptr, &tab, 0, kTicks);
    showAndWait(dialog);
    const auto& table = child<wxDataViewListCtrl>(dialog);
    auto& interpolate = child<wxCheckBox>(dialog);
    EXPECT_FALSE(interpolate.IsEnabled() || interpolate.GetValue());
    ASSERT_EQ(table.GetColumnCount(), 3U);
    ASSERT_EQ(table.GetItemCount(), 100);
    EXPECT_EQ(table.GetColumn(2)->GetTitle(), "ecu.a;b");
    EXPECT_TRUE(table.GetColumn(1)->IsResizeable());
    EXPECT_EQ(table.GetTextValue(1, 1), "1.0");
    EXPECT_EQ(table.GetTextValue(1, 2), "");
    saveScreenshot(dialog, "csv-table");

    chooseFrequency(dialog, "100 Hz");
    click(interpolate);
    click(child<wxRadioButton>(dialog, 1));
    const std::string preview = toUtf8(child<wxTextCtrl>(dialog).GetValue());
    EXPECT_TRUE(preview.starts_with("TIME,ecu.speed,ecu.a;b,\r\n0.000,0.0,7,\r\n0.010,0.5,7,\r\n")) << preview;
    ASSERT_TRUE(dialog.exporter().exportLog(sandbox().path("out.csv"), tab, 0, kTicks));
    EXPECT_TRUE(fileContent(sandbox().path("out.csv")).starts_with(preview + "1.000,50.0,7,\r\n"));
    child<wxNotebook>(dialog).SetSelection(1);
    saveScreenshot(dialog, "csv-raw");

    chooseFrequency(dialog, "Same as channel");
    chooseFrequency(dialog, "100 Hz");
    EXPECT_TRUE(interpolate.IsEnabled() && !interpolate.GetValue());
}

TEST_F(ExportDialogs, OnlyOkIsRememberedAndAllChannelsAsksFirst)
{
    const auto run = [](const std::function<void(wxDialog&)>& action, int expectedResult) {
        eExportWizardCSV dialog(nullptr, nullptr, 0, kTicks);
        onNextDialog(action);
        EXPECT_EQ(dialog.ShowModal(), expectedResult);
        return dialog.exporter();
    };
    const auto confirm = [](wxDialog& dialog) {
        chooseFrequency(dialog, "50 Hz");
        child<wxCheckBox>(dialog).SetValue(true);
        child<wxRadioButton>(dialog, 1).SetValue(true);
        pressButton(dialog, wxID_OK);
    };
    const auto exportAll = [](wxDialog& dialog) {
        sandbox().user.answers = {wxCANCEL, wxOK};
        for (const char* frequency : {"Same as channel", "1 Hz"}) {
            chooseFrequency(dialog, frequency);
            pressButton(dialog, child<wxButton>(dialog).GetId());
        }
    };

    EXPECT_FALSE(run(confirm, wxID_OK).allChannels);
    EXPECT_TRUE(run(exportAll, wxID_OK).allChannels);
    EXPECT_THAT(
        sandbox().user.messages,
        ElementsAre(HasSubstr("Do you want to export all channels? \nNumber of rows: 30000\nNumber of columns: "),
                    HasSubstr("Number of rows: 60\n")));

    const eExportCSV next = run([](wxDialog& dialog) { pressButton(dialog, wxID_CANCEL); }, wxID_CANCEL);
    EXPECT_TRUE(next.fixedFrequency && next.interpolate && !next.allChannels);
    EXPECT_EQ(next.sampleDistance, 10);
    EXPECT_EQ(next.decimalSeparator + next.columnSeparator, ".,");
}

void chooseFile(const wxString& path)
{
    setFileChooser([path](eFileRequest&) { return path.empty() ? std::vector<wxString>() : std::vector{path}; });
}

void useTool(wxWindow& wizard, int id, const wxString& path)
{
    chooseFile(path);
    sendCommand(child<wxToolBar>(wizard), wxEVT_TOOL, id);
}

TEST_F(ExportDialogs, WizardSavesTheTabsChannelsByTheNamesThatTheBatchFinds)
{
    const eTestAliases aliases({{"@SPEED", testChannelId("ecu.speed")}});
    theMathManager.setFilePath("/project/own.tmmath");
    eAutoExportWizard wizard(nullptr, tabShowing({"ecu.unseen", "@SPEED", "ecu.speed"}));
    showAndWait(wizard);
    saveScreenshot(wizard, "wizard");

    const wxString path = sandbox().path("export.xml");
    useTool(wizard, wxID_SAVE, path);
    eExportConfig expected{.columnSeparator = ";", .channels = {"ecu.unseen", "@SPEED", "ecu.speed"}};
    EXPECT_EQ(readExportConfig(path), expected);

    chooseFrequency(wizard, "20 Hz");
    click(child<wxRadioButton>(wizard, 1));
    for (const wxCheckBox* box : findChildren<wxCheckBox>(wizard))
        click(*box);
    EXPECT_FALSE(child<wxListCtrl>(wizard).IsEnabled());
    useTool(wizard, wxID_SAVE, path);
    expected = {"/project/own.tmmath", true, kFrequency20Hz, ",", ".", true, expected.channels};
    EXPECT_EQ(readExportConfig(path), expected);
}

TEST_F(ExportDialogs, WizardOpensAFileAndKeepsItsSettingsWhenTheNextIsDamaged)
{
    const wxString path = sandbox().path("export.xml");
    eExportConfig config{"/old.tmmath", true, kFrequency500Hz, ",", ".", true, {"x", "y", "z"}};
    ASSERT_TRUE(writeExportConfig(config, path));

    eAutoExportWizard wizard(nullptr, tab);
    showAndWait(wizard);
    useTool(wizard, wxID_OPEN, path);
    useTool(wizard, wxID_OPEN, sandbox().write("cut.xml", "<export"));
    EXPECT_THAT(sandbox().user.messages, ElementsAre(HasSubstr("cut.xml' could not be loaded.")));
    EXPECT_EQ(child<wxListCtrl>(wizard).GetItemText(2), "z");
    EXPECT_FALSE(child<wxListCtrl>(wizard).IsEnabled());
    saveScreenshot(wizard, "wizard-opened");

    click(child<wxCheckBox>(wizard, 1));
    useTool(wizard, wxID_SAVE, path);
    config.mathFilePath.clear();
    EXPECT_EQ(readExportConfig(path), config);
}

TEST_F(ExportDialogs, WizardStaysOpenOnlyAfterAFailedWrite)
{
    eAutoExportWizard wizard(nullptr, tab);
    onNextDialog([](wxDialog& dialog) {
        chooseFile(sandbox().path("no/folder.xml"));
        pressButton(dialog, wxID_OK);
        EXPECT_TRUE(dialog.IsModal());
        chooseFile({});
        pressButton(dialog, wxID_OK);
    });
    EXPECT_EQ(wizard.ShowModal(), wxID_OK);
    EXPECT_THAT(sandbox().user.messages, ElementsAre(HasSubstr("folder.xml' could not be saved.")));
}

}  // namespace

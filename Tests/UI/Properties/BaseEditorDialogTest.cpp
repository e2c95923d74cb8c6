#include "UI/Properties/BaseEditorDialog.h"

#include "Engine/Base/Numbers.h"
#include "Support/Engine/Printers.h"
#include "Support/Gui/ChooserChannels.h"
#include "UI/Theme/Colours.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

namespace {

void choose(wxChoice& choice, int position)
{
    choice.SetSelection(position);
    choice.SendSelectionChangedEvent(wxEVT_CHOICE);
}

class RowDialog : public testing::Test {
protected:
    RowDialog()
    {
        declareChooserChannels();
        channel = testChannelId("an2");
        dialog = std::make_unique<eBaseEditorDialog>(nullptr, "Axis properties", 100);
        dialog->addSpacer(10);
        dialog->addRow(rows[0].initFloat("Gain", &gain, 0, 100, 0.1, 2));
        dialog->addRow(rows[1].initInt("Count", &count, 1, 50));
        dialog->addRow(rows[2].initBool("A caption longer than its column", &flag));
        dialog->addRow(rows[3].initChoice("Unit", {{"bar", 2}, {"kPa", 0}, {"psi", 0}}, &unit));
        dialog->addRow(rows[4].initChannel("Channel", &channel, &factor));
        dialog->addRow(rows[5].initCategory("No such row"));
        dialog->addButtons();
        dialog->fitAndCentre();
    }

    template <typename Window>
    Window& control(int index = 0)
    {
        return *findChildren<Window>(*dialog).at(index);
    }

    float gain = 1.2345F;
    int count = 3;
    bool flag = false;
    int unit = 0;
    eChannelId channel = kNoChannel;
    std::uint8_t factor = 7;
    eProperty rows[6];
    std::unique_ptr<eBaseEditorDialog> dialog;
};

TEST_F(RowDialog, OkTakesWhatIsStillBeingTypedAndLeavesTheRestAlone)
{
    onNextDialog([this](wxDialog&) {
        saveScreenshot(*dialog, "row-dialog");
        for (const wxWindow* child : dialog->GetChildren())
            EXPECT_TRUE(dialog->GetClientRect().Contains(child->GetRect())) << child->GetName();
        EXPECT_GE(control<wxTextCtrl>().GetSize().y, control<wxTextCtrl>().GetBestSize().y);
        control<wxSpinCtrl>().SetFocus();
        pressKeys("ctrl+a 4 2");
        pressButton(*dialog, wxID_OK);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_TRUE(dialog->accepted());
    EXPECT_EQ(count, 42);
    EXPECT_EQ(gain, 1.2345F);

    EXPECT_EQ(rows[5].dialogRow, nullptr);
    dialog.reset();
    EXPECT_EQ(rows[0].dialogRow, nullptr);
}

TEST_F(RowDialog, ChangesWriteThroughAndCancelKeepsThem)
{
    onNextDialog([this](wxDialog&) {
        EXPECT_EQ(control<wxChoice>(0).GetStringSelection(), "psi");
        EXPECT_EQ(control<wxChoice>(1).GetStringSelection(), "raw");
        choose(control<wxChoice>(0), 0);
        choose(control<wxChoice>(1), 2);
        control<wxCheckBox>().SetFocus();
        pressKeys("space");
        control<wxSpinCtrlDouble>().SetFocus();
        pressKeys("Up Escape");
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    EXPECT_FALSE(dialog->accepted());
    EXPECT_EQ(unit, 2);
    EXPECT_EQ(factor, 3);
    EXPECT_TRUE(flag);
    EXPECT_NEAR(gain, 1.33, 0.005);
}

TEST_F(RowDialog, ASpinFieldTakesANumberTypedWholeAndKeepsItsValueForAnyOtherText)
{
    struct eCase {
        const char* typed;
        float gain;  ///< after the one before, where the text is refused
        int count;
    };
    const std::vector<eCase> cases{
        {"1,5", 1.5F, 3},
        {" 7 ", 7, 7},
        {"+5", 5, 5},
        {"", 5, 5},
        {"5abc", 5, 5},
        {"- 5", 5, 5},
        {"nan", 5, 5},
        {"0x10", 5, 5},
        {"2.5", 2.5F, 5},
        {"1e1", 10, 5},
        {"-0", 0, 1},
        {"20", 20, 20},
        {"1e-400", 0, 20},
        {"100.001", 100, 20},
        {"1e309", 100, 20},
        {"-1e309", 0, 20},
        {"12345678901234567890", 100, 50},
    };
    onNextDialog([&](wxDialog&) {
        for (const eCase& entry : cases) {
            for (wxWindow* field :
                 std::initializer_list<wxWindow*>{&control<wxSpinCtrlDouble>(), &control<wxSpinCtrl>()}) {
                field->SetFocus();
                pressKeys("ctrl+a BackSpace");
                typeText(entry.typed);
                pressKeys("Tab");
            }
            EXPECT_EQ(gain, entry.gain) << entry.typed;
            EXPECT_EQ(count, entry.count) << entry.typed;
            EXPECT_EQ(control<wxSpinCtrl>().GetTextValue(), intToString(count)) << entry.typed;
        }
        pressButton(*dialog, wxID_OK);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
}

TEST_F(RowDialog, AChannelIsTypedOrChosen)
{
    showAndWait(*dialog);
    wxTextCtrl& field = control<wxTextCtrl>();
    field.SetFocus();
    pressKeys("ctrl+a");
    typeText("@SPEE");
    EXPECT_EQ(field.GetBackgroundColour(), wxColour(255, 176, 176));
    pressKeys("Tab shift+Tab End");
    EXPECT_EQ(channel, testChannelId("an2"));

    typeText("D");
    EXPECT_EQ(field.GetBackgroundColour(), kControlBackground());  // the dark scheme's, in which the test runs
    pressKeys("Tab");
    EXPECT_EQ(channel, makeAliasId(0));

    chooseNext("map");
    pressKeys("F4");
    EXPECT_TRUE(waitUntil([&] { return field.GetValue() == "ecu.map" && dialog->IsActive(); }));
    EXPECT_EQ(channel, testChannelId("ecu.map"));
    pressKeys("ctrl+Return");
    EXPECT_TRUE(dialog->accepted());
}

}  // namespace

#include "UI/Widgets/DialogWithChoices.h"

#include "Support/Engine/Printers.h"
#include "Support/Gui/Windows.h"

#include <gtest/gtest.h>
#include <wx/radiobut.h>

TEST(DialogWithChoices, TheSelectedAlternativeNamesTheOkButton)
{
    const std::vector<eDialogChoice> choices = {
        {.label = "Graph Log - disabled when the Reference Track is in use", .enabled = false},
        {.label = "GPS", .okLabel = "Open the map"},
        {.label = "Hidden", .shown = false},
        {.label = "By hand"}};
    eDialogWithChoices3 dialog(nullptr, "Laps", "Select lap splitting method:", "Pick one.", choices, 1, "Next", {},
                               {400, 200});
    onNextDialog([&](wxDialog&) {
        saveScreenshot(dialog, "choices");
        EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), "Open the map");
        clickAt(*findChildren<wxRadioButton>(dialog).back(), {30, 8});
        EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), "Next");
        pressKeys("Return");
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.getSelection(), 3);
}

TEST(DialogWithChoices, ASelectionOutOfRangeSelectsNothing)
{
    eDialogWithChoices3 dialog(nullptr, "Title", "Heading", {}, {{"One"}, {"Two"}}, 7);
    showAndWait(dialog);
    for (const wxRadioButton* radio : findChildren<wxRadioButton>(dialog))
        EXPECT_FALSE(radio->IsShown() && radio->GetValue());
    EXPECT_EQ(dialog.getSelection(), 0);
}

TEST(DialogWithChoices, ADisabledFirstOfTwoIsNeverSelected)
{
    for (const bool enabled : {true, false}) {
        eDialogWithChoices dialog(nullptr, wxID_ANY, "Title", "Which of the two?", "First", "Second", "Go", "Stop",
                                  enabled, true, wxDefaultPosition, {300, 200});
        showAndWait(dialog);
        saveScreenshot(dialog, "two-choices");
        EXPECT_EQ(dialog.isFirstSelected(), enabled);
    }
}

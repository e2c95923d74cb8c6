#include "Application/GeneralOptionsDialog.h"

#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"
#include "UI/Properties/PropertyGrid.h"
#include "UI/Properties/PropertyWindow.h"
#include "UI/Settings/AppSettings.h"

#include <gtest/gtest.h>

namespace {

void editOptionsAndPress(int button)
{
    onNextDialog([button](wxDialog& dialog) {
        saveScreenshot(dialog, "general-options");
        ePropertyGrid& grid = dynamic_cast<ePropertyWindow&>(dialog).grid();
        grid.ChangePropertyValue(grid.GetPropertyByLabel("Evaluate reports after loading log"), false);
        grid.ChangePropertyValue(grid.GetPropertyByLabel("Channel label width"), 600);
        pressButton(dialog, button);
    });
    showGeneralOptionsDialog();
}

}  // namespace

TEST(GeneralOptionsDialog, OnlyOkTakesTheValuesOverAndSavesThem)
{
    editOptionsAndPress(wxID_CANCEL);
    EXPECT_TRUE(theOptions.automaticallyRunReports);
    EXPECT_EQ(theOptions.optionValue(eOPTION_CHANNEL_BOX_WIDTH), 509);
    EXPECT_EQ(fileContent(eAppSettings::filePath()), "");

    editOptionsAndPress(wxID_OK);
    EXPECT_FALSE(theOptions.automaticallyRunReports);
    EXPECT_EQ(theOptions.channelBoxWidth, 600);

    theOptions = {};
    theAppSettings.load();
    EXPECT_FALSE(theOptions.automaticallyRunReports);
    EXPECT_TRUE(theOptions.generateRefTrack);
    EXPECT_EQ(theOptions.channelBoxWidth, 600);
}

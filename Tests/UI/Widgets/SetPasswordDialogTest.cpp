#include "UI/Widgets/SetPasswordDialog.h"

#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"

#include <gmock/gmock.h>

TEST(SetPasswordDialog, StaysOpenUntilTheEntriesAgreeOrThePasswordIsShown)
{
    eSetPasswordDialog dialog(nullptr, "old", false, 'n');
    onNextDialog([&](wxDialog&) {
        typeText("ew");
        saveScreenshot(dialog, "SetPassword");
        pressButton(dialog, wxID_OK);
        EXPECT_THAT(sandbox().user.messages, testing::ElementsAre("Passwords do not match."));
        pressKeys("alt+s");
        pressKeys("End e r Return");
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.getPassword(), "newer");
}

#include "Application/LapMethodDialog.h"

#include "Engine/Base/ProjectType.h"
#include "Engine/Project/EngineSetup.h"
#include "Engine/Project/OpenLog.h"
#include "Support/Gui/Windows.h"
#include "Support/Logs/SimulatedLog.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

void expectOnlyOffered(eLapSplittingMethod method)
{
    onNextDialog([method](wxDialog& dialog) {
        std::vector<wxRadioButton*> radios = findChildren<wxRadioButton>(dialog);
        std::erase_if(radios, [](const wxRadioButton* radio) { return !radio->IsShown(); });
        EXPECT_EQ(radios.at(0)->IsEnabled(), method == eLapSplittingMethod::GraphLog);
        EXPECT_EQ(radios.at(1)->IsEnabled(), method == eLapSplittingMethod::Gps);
        saveScreenshot(dialog, "lap-method");
        pressButton(dialog, wxID_OK);
    });
    EXPECT_EQ(askLapSplittingMethod(nullptr), method);
}

}  // namespace

TEST(LapMethodDialog, GpsNeedsPositionsAndAReferenceTrackRulesOutTheGraphLog)
{
    startEngine();
    expectOnlyOffered(eLapSplittingMethod::GraphLog);

    theDesktopType = eProjectType::Circuit;
    ASSERT_TRUE(openLog(writeSimulatedLog(sandbox().path("a.vdxlog")).path));
    expectOnlyOffered(eLapSplittingMethod::Gps);
}

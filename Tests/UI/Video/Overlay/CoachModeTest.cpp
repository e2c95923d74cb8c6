#include "UI/Video/Overlay/CoachMode.h"
#include "Support/Engine/Printers.h"
#include "Support/Gui/Windows.h"
#include "UI/Files/WindowCapture.h"
#include "UI/Theme/Colours.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/weakref.h>

TEST(CoachMode, DrawsOnAStillPictureOfTheFrame)
{
    constexpr eRgb kPicture{10, 90, 90};
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Frame", {100, 100}, {600, 400});
    auto* panel = new wxPanel(frame);
    panel->SetBackgroundColour(toColour(kPicture));
    showAndWait(*frame);

    const wxWeakRef<eCoachMode> coach = new eCoachMode(*frame);
    ASSERT_TRUE(waitUntil([&] { return coach->IsActive(); }));
    EXPECT_EQ(capturedArea(*coach), panel->GetScreenRect());
    panel->SetBackgroundColour(*wxWHITE);

    pressKeys("minus minus KP_Subtract");
    EXPECT_EQ(theCoachPenWidth, 1);
    pressKeys("equal equal equal equal equal equal equal equal KP_Add KP_Add");
    EXPECT_EQ(theCoachPenWidth, 10);
    clickAt(*coach, {50, 40}, 5);  // the wheel
    EXPECT_EQ(theCoachPenWidth, 9);

    const int middle = coach->GetClientSize().x / 2;
    clickAt(*coach, {middle + 20, 40});
    EXPECT_EQ(theCoachColour, 1) << "between two buttons";
    dragMouse(*coach, {100, 200}, {300, 200});
    dragMouse(*coach, {middle + 80, 35}, {middle + 80, 300});

    saveScreenshot(*coach, "coach-mode");
    const wxImage picture = captureWindow(coach);
    const auto colourAt = [&](int x, int y) {
        return eRgb{picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)};
    };
    EXPECT_EQ(colourAt(280, 203), (eRgb{230, 27, 27}));
    EXPECT_EQ(colourAt(280, 207), kPicture);
    EXPECT_EQ(colourAt(middle + 80, 290), (eRgb{0, 77, 230}));
    for (int y = 100; y < 300; ++y)
        ASSERT_EQ(colourAt(middle + 40, y), kPicture) << "the two strokes are joined";

    pressKeys("F8");
    EXPECT_TRUE(waitUntil([&] { return !coach; }));
    EXPECT_EQ(theCoachColour, 4);
}

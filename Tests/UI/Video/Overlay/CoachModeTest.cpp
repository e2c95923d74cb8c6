#include "UI/Video/Overlay/CoachMode.h"
#include "Engine/Base/Contrast.h"
#include "Support/Engine/Printers.h"
#include "Support/Gui/Windows.h"
#include "UI/Files/WindowCapture.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DarkMode.h"
#include "UI/Theme/Scale.h"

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

    // A frame without bars gives the strip no room: the picture moves down below it.
    const eCoachBanner& banner = coach->banner();
    EXPECT_EQ(banner.pictureTop, banner.area.height);
    const wxPoint blue = banner.buttons[4];
    const int pitch = blue.x - banner.buttons[3].x;
    clickAt(*coach, blue - wxPoint(pitch / 2, 0));
    EXPECT_EQ(theCoachColour, 1) << "between two buttons";
    dragMouse(*coach, {60, 200}, {blue.x - 60, 200});
    dragMouse(*coach, blue, {blue.x, 300});

    saveScreenshot(*coach, "coach-mode");
    const wxImage picture = captureWindow(coach);
    const auto colourAt = [&](int x, int y) {
        return eRgb{picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)};
    };
    EXPECT_EQ(colourAt(blue.x - 70, 203), (eRgb{230, 27, 27}));
    EXPECT_EQ(colourAt(blue.x - 70, 207), kPicture);
    EXPECT_EQ(colourAt(blue.x, 290), (eRgb{0, 77, 230}));
    for (int y = banner.area.GetBottom() + 1; y < 300; ++y)
        ASSERT_EQ(colourAt(blue.x - 30, y), kPicture) << "the two strokes are joined";

    pressKeys("F8");
    EXPECT_TRUE(waitUntil([&] { return !coach; }));
    EXPECT_EQ(theCoachColour, 4);
}

/// The caption stands on a ground of its own: a picture of the program in the caption's own colour leaves it legible.
TEST(CoachMode, TheCaptionReadsOverAnyPicture)
{
    for (const bool dark : {true, false}) {
        setColourScheme(dark);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Frame", {100, 100}, {600, 400});
        auto* panel = new wxPanel(frame);
        panel->SetBackgroundColour(kTextColour());
        showAndWait(*frame);

        const wxWeakRef<eCoachMode> coach = new eCoachMode(*frame);
        ASSERT_TRUE(waitUntil([&] { return coach->IsActive(); }));
        pumpEvents();
        const wxImage picture = captureWindow(coach);
        ASSERT_TRUE(picture.IsOk());
        const wxRect caption = wxRect(coach->banner().caption).Deflate(scaledX(4));
        ASSERT_FALSE(caption.IsEmpty());
        int unlike = 0;
        for (int y = caption.GetTop(); y <= caption.GetBottom(); ++y) {
            for (int x = caption.GetLeft(); x <= caption.GetRight(); ++x) {
                const eRgb pixel{picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)};
                unlike += contrastRatio(pixel, toRgb(kTextColour())) >= kLeastContrastOnLight ? 1 : 0;
            }
        }
        // The letters cover a part of their box; the rest is the ground that sets them off.
        EXPECT_GT(unlike * 2, caption.width * caption.height) << (dark ? "dark" : "light");
        saveScreenshot(*coach, dark ? "coach-mode-caption-dark" : "coach-mode-caption-light");
        coach->Close();
        EXPECT_TRUE(waitUntil([&] { return !coach; }));
        delete frame;
    }
    setColourScheme(true);
}

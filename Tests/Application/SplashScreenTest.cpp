#include "Application/SplashScreen.h"

#include "Platform/Clock.h"
#include "Platform/Paths.h"
#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

TextSplashScreen* shownScreen()
{
    return wxTopLevelWindows.empty() ? nullptr : dynamic_cast<TextSplashScreen*>(wxTopLevelWindows.back());
}

std::string pixelsOf(const TextSplashScreen& screen)
{
    const wxImage image = screen.GetSplashWindow()->GetBitmap().ConvertToImage();
    return {image.GetData(), image.GetData() + 3 * image.GetWidth() * image.GetHeight()};
}

}  // namespace

TEST(SplashScreen, EachTextStartsFromTheCleanPictureAndAClickCloses)
{
    for (const auto show : {showAboutScreen, showContributorsScreen}) {
        show();
        TextSplashScreen* screen = shownScreen();
        ASSERT_TRUE(screen);
        saveScreenshot(*screen, show == showAboutScreen ? "about" : "contributors");
        const std::string decorated = pixelsOf(*screen);

        screen->setText({});
        EXPECT_FALSE(pixelsOf(*screen) == decorated);
        screen->setText("Loading");
        screen->setText(" ");
        EXPECT_TRUE(pixelsOf(*screen) == decorated);

        const std::int64_t start = performanceCounter();
        clickAt(*screen, {100, 100});
        EXPECT_TRUE(waitUntil([] { return !shownScreen(); }));
        EXPECT_LT(secondsSince(start), 8);
    }
}

TEST(SplashScreen, StaysForASecondAtStartUpUnlessDismissedOrMissing)
{
    std::int64_t now = 0;
    setClock([&] { return now += 50'000'000; });
    const auto secondsTaken = [&](const std::function<void()>& prepare) {
        now = 0;
        showStartUpSplash(prepare);
        EXPECT_FALSE(shownScreen());
        return secondsSince(0);
    };

    EXPECT_GE(secondsTaken([] { EXPECT_TRUE(shownScreen()); }), 1);
    EXPECT_LT(secondsTaken([] { shownScreen()->close(); }), 0.5);

    setDataPath(sandbox().path("nothing"));
    bool prepared = false;
    EXPECT_LT(secondsTaken([&] { prepared = true; }), 0.5);
    EXPECT_TRUE(prepared);
    setClock({});
}

#include "UI/Video/StillPicture.h"

#include <gtest/gtest.h>

TEST(StillPicture, KnowsTheNextFrameWithinTheFrameShownAndGuessesItBeyond)
{
    // The picture of a frame of a file at 30 frames a second, whose frames start at whole milliseconds 100, 134, 167,
    // 200, 234, ..., 1100.
    const eFrameDecoder unread("");  // a picture knows its file only to tell files apart
    const eFrameDecoder* file = &unread;
    const eStillPicture shown{.decoder = file, .position = 120, .frameTime = 100, .nextFrameTime = 134};
    const std::tuple<int, double, std::optional<int>> cases[] = {
        {100, 30, 134},   {133, 30, 134},   {134, 30, 167}, {167, 30, 200}, {200, 30, 234},
        {1099, 30, 1100}, {1100, 30, 1134}, {134, 0, 168},  {168, 0, 202},  {99, 30, std::nullopt},
    };
    for (const auto& [position, rate, next] : cases)
        EXPECT_EQ(shown.nextFrameAfter(file, position, rate), next) << position << " at " << rate << " a second";
    EXPECT_EQ(shown.nextFrameAfter(nullptr, 120, 30), std::nullopt) << "another file";
    EXPECT_EQ((eStillPicture{.decoder = file, .frameTime = 100}.nextFrameAfter(file, 120, 30)), std::nullopt)
        << "the last frame";
}

TEST(StillPicture, FitsThePictureWholeIntoTheArea)
{
    EXPECT_EQ(fittedSize({3840, 2160}, {660, 200}), wxSize(356, 200));
    EXPECT_EQ(fittedSize({640, 64}, {320, 600}), wxSize(320, 32));
    EXPECT_EQ(fittedSize({640, 480}, {0, 0}), wxSize(1, 1));
}

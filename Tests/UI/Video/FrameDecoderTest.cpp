#include "UI/Video/FrameDecoder.h"

#include "Support/Gui/NumberedVideos.h"

#include <gtest/gtest.h>

namespace {

/// The number that a numbered video's frame shows: ten stripes side by side, the lowest bit on the left.
int numberIn(const wxImage& picture)
{
    constexpr int kStripes = 10;
    const int row = picture.GetHeight() / 2;
    int number = 0;
    for (int stripe = kStripes - 1; stripe >= 0; --stripe) {
        const int x = (2 * stripe + 1) * picture.GetWidth() / (2 * kStripes);
        number = number * 2 + (picture.GetRed(x, row) > 128 ? 1 : 0);
    }
    return number;
}

/// Counts the times that a decoding asks whether to give up, once between every two frames, and gives up when told.
struct eCountingGiveUp {
    int asked = 0;
    int giveUpAt = -1;

    [[nodiscard]] eFrameDecoder::eGiveUp asker()
    {
        return [this] { return ++asked == giveUpAt; };
    }
};

}  // namespace

TEST(FrameDecoder, APictureGivenUpAndAskedForAgainGoesOnFromTheFramesDecodedOnItsWay)
{
    // Frame 45 lies 45 frames after the key frame before it. A panel resized while it is decoded asks for it again.
    const eNumberedVideo video = makeNumberedVideo("resized.mp4", {.frames = 100, .bFrames = 3});
    constexpr int kPosition = 1810;
    const int frame = video.frameAt(kPosition);
    ASSERT_EQ(frame, 45);

    eCountingGiveUp whole;
    eFrameDecoder fresh(video.path);
    const std::optional<wxImage> once = fresh.frameAt(kPosition, whole.asker());
    ASSERT_TRUE(once && once->IsOk());
    EXPECT_EQ(numberIn(*once), frame);

    eCountingGiveUp halfway{.giveUpAt = whole.asked / 2};
    eFrameDecoder decoder(video.path);
    EXPECT_FALSE(decoder.frameAt(kPosition, halfway.asker()));
    eCountingGiveUp rest;
    const std::optional<wxImage> again = decoder.frameAt(kPosition, rest.asker());
    ASSERT_TRUE(again && again->IsOk());
    EXPECT_EQ(numberIn(*again), frame);
    EXPECT_LE(rest.asked, whole.asked - halfway.asked + 1) << "it started again from the key frame";

    // Another frame just behind the key frame after one given up further on: the frames passed over on the way there
    // may be the ones it needs.
    for (const int frameAsked : {51, 52, 53}) {
        eFrameDecoder seeking(video.path);
        eCountingGiveUp early{.giveUpAt = 2};
        EXPECT_FALSE(seeking.frameAt(video.presentationTimes[57], early.asker()));
        const std::optional<wxImage> other = seeking.frameAt(video.presentationTimes[frameAsked], {});
        ASSERT_TRUE(other && other->IsOk());
        EXPECT_EQ(numberIn(*other), frameAsked);
    }
}

TEST(FrameDecoder, AFileCutShortShowsItsLastFrameBeyondItsEndAndSaysSo)
{
    // Key frames at 0 and 50: the cut falls in the group of the first, so the second is listed but missing.
    const eNumberedVideo video = makeNumberedVideo("whole.mp4", {.frames = 100, .indexFirst = true});
    constexpr int kLastWhole = 30;
    const wxString cut = cutShortAfterFrame(video, kLastWhole, "cut.mp4");
    const std::vector<int>& times = video.presentationTimes;

    struct eCase {
        int position;
        int frame;
        bool isPast;
    };
    // Forwards from within what is there, then a jump behind the missing key frame, and back.
    const eCase cases[] = {
        {times[20], 20, false},
        {times[kLastWhole], kLastWhole, false},
        {times[kLastWhole + 1], kLastWhole, true},
        {times[75], kLastWhole, true},
        {times[99] + 30, kLastWhole, true},
        {times[10], 10, false},
        {times[60] - 1, kLastWhole, true},
    };
    eFrameDecoder decoder(cut);
    for (const eCase& expected : cases) {
        const std::optional<wxImage> picture = decoder.frameAt(expected.position, {});
        ASSERT_TRUE(picture && picture->IsOk()) << "at " << expected.position << " ms";
        EXPECT_EQ(numberIn(*picture), expected.frame) << "at " << expected.position << " ms";
        EXPECT_EQ(decoder.isPastItsPictures(), expected.isPast) << "at " << expected.position << " ms";
    }

    // The last frame of a whole file holds to its end, and a time beyond it is no loss.
    eFrameDecoder whole(video.path);
    for (const int position : {times[99], times[99] + 39, times[99] + 500}) {
        const std::optional<wxImage> picture = whole.frameAt(position, {});
        ASSERT_TRUE(picture && picture->IsOk());
        EXPECT_EQ(numberIn(*picture), 99);
        EXPECT_FALSE(whole.isPastItsPictures()) << "at " << position << " ms";
    }
}

TEST(FrameDecoder, APictureIsMadeAtTheSizeOfItsAreaFromTheFrameDecoded)
{
    const eNumberedVideo video = makeNumberedVideo("sizes.mp4", {.frames = 10});
    eFrameDecoder decoder(video.path);
    // The same frame for a panel that is resized, each way and back, and at its own size.
    for (const wxSize area : {wxSize(160, 100), wxSize(320, 16), wxSize(1280, 1000), wxSize(160, 100), wxSize()}) {
        const std::optional<wxImage> picture = decoder.frameAt(video.presentationTimes[7], {}, area);
        ASSERT_TRUE(picture && picture->IsOk());
        EXPECT_EQ(picture->GetSize(), area == wxSize() ? wxSize(320, 64) : fittedSize({320, 64}, area));
        EXPECT_EQ(numberIn(*picture), 7) << area.x << " x " << area.y;
    }
}

#include "UI/Video/TimelinePainter.h"

#include "Engine/Channels/Ticks.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Video/VideoFileSet.h"
#include "Support/Engine/Printers.h"
#include "Support/TestVideos.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

const wxSize kTimeline{1300, 100};

wxImage timelinePicture()
{
    wxBitmap bitmap(kTimeline, 24);
    {
        wxMemoryDC dc(bitmap);
        eTimelinePainter().draw(dc, kTimeline);
    }
    return bitmap.ConvertToImage();
}

/// The columns at whose top the two pictures differ.
std::vector<int> differingColumns(const wxImage& a, const wxImage& b)
{
    std::vector<int> columns;
    for (int x = 0; x < kTimeline.x; ++x) {
        if (std::memcmp(a.GetData() + 3 * x, b.GetData() + 3 * x, 3) != 0)
            columns.push_back(x);
    }
    return columns;
}

}  // namespace

TEST(TimelinePainter, ShadesWhereThereIsNoLogOnlyWhileTheVideoFollowsIt)
{
    // The axis runs from -20 s to 110 s, ten pixels a second; the log covers 0 to 100 s.
    addWanderingLog(100);
    addPretendedVideo("a.mp4", 60'000);
    addPretendedVideo("b.mp4", 70'000);
    theVideoFiles.layoutFrom(-20'000);
    theLogStore.setCursor(25 * kTicksPerSecond);
    const eTimelineScale scale(kTimeline.x);
    EXPECT_EQ(scale.xOf(0), 200);
    EXPECT_EQ(scale.xOf(100'000), 1200);
    EXPECT_EQ(scale.fileAt(199), 0);
    EXPECT_EQ(scale.fileAt(800), 1);
    EXPECT_EQ(scale.timeAt(450), 25'000);

    const wxImage following = timelinePicture();
    theVideoFiles.manualSync = true;
    theVideoFiles.currentTime = 25'000;
    const wxImage byHand = timelinePicture();
    std::vector<int> expected;
    for (int x = 0; x < kTimeline.x; ++x) {
        if (x < 200 || x >= 1200)
            expected.push_back(x);
    }
    EXPECT_EQ(differingColumns(following, byHand), expected);
}

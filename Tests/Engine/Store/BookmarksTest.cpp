#include "Engine/Base/Broadcast.h"
#include "Engine/Store/LogStore.h"
#include "Support/TestChannels.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

std::vector<int> starts()
{
    std::vector<int> result;
    for (const eBookmark& mark : theLogStore.bookmarks())
        result.push_back(mark.start);
    return result;
}

TEST(Bookmarks, ReportsYieldToTheUserAndTakeTheirOwnAway)
{
    int refreshes = 0;
    const eSubscription subscription =
        theBroadcast.subscribe([&](eChange change) { refreshes += change == eChange::Bookmarks ? 1 : 0; });
    theLogStore.editBookmarks() = {
        {.start = 1, .owner = 2}, {.start = 2}, {.start = 3, .owner = 2}, {.start = 4, .owner = 3}};
    EXPECT_FALSE(theLogStore.addBookmark({.start = 2, .owner = 2}, true));
    EXPECT_TRUE(theLogStore.addBookmark({.start = 2}, true));
    EXPECT_TRUE(theLogStore.addBookmark({.start = 4, .owner = 2}, true));

    theLogStore.detachBookmarkFromReport(2);
    theLogStore.detachBookmarkFromReport(99);
    theLogStore.removeReportBookmarks(eBookmark::kUserOwner);
    theLogStore.removeReportBookmarks(2);
    EXPECT_THAT(starts(), ElementsAre(2, 3, 4, 2));
    EXPECT_EQ(refreshes, 4);
}

/// A pair 250 ticks into lap 1 of "a" and lap 5 of "b", around a single bookmark at the same place in lap 0.
class PairedBookmarks : public testing::Test {
protected:
    PairedBookmarks()
    {
        addTestLog(3000, "a.vdxlog");
        addTestLaps({0, 1000, 2000});
        addTestLog(3000, "b.vdxlog");
        addTestLaps({500, 1500});
        theLogStore.loadedFiles[1].span.firstLapNumber = 5;
        theLogStore.editBookmarks() = {{.start = 1250, .end = 1300, .compareLap = 5, .compareLogName = "b.vdxlog"},
                                       {.start = 250, .end = 300},
                                       {.start = 300750, .end = 300800, .compareLap = 1, .compareLogName = "a.vdxlog"},
                                       {.start = 7, .end = 7}};
    }
};

TEST_F(PairedBookmarks, AreMatchedByPlaceLapAndLog)
{
    EXPECT_EQ(theLogStore.findPairedBookmark(0), 2);
    EXPECT_EQ(theLogStore.findPairedBookmark(2), 0);
    EXPECT_EQ(theLogStore.findPairedBookmark(1), -1);
    theLogStore.editBookmarks()[0].compareLogName = "b.rkulog";
    EXPECT_EQ(theLogStore.findPairedBookmark(0), -1);
    theLogStore.editBookmarks()[0].end += 1;
    EXPECT_EQ(theLogStore.findPairedBookmark(2), -1);
}

TEST_F(PairedBookmarks, MoveAndGoTogether)
{
    theLogStore.moveBookmark(0, {1350, 1450, "Late apex", "", eSeverity::Warning});
    EXPECT_EQ(theLogStore.bookmarks()[0].compareLap, 5);
    EXPECT_EQ(theLogStore.bookmarks()[2],
              (eBookmark{300850, 300950, "Late apex", "", eSeverity::Warning, 1, "a.vdxlog"}));

    theLogStore.deleteBookmark(2);
    EXPECT_THAT(starts(), ElementsAre(250, 7));
    theLogStore.deleteBookmark(0);
    EXPECT_THAT(starts(), ElementsAre(7));
}

}  // namespace

#include "Engine/Store/LogStore.h"

#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/Dictionary/DeviceDictionary.h"
#include "Support/TestChannels.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>

using testing::ElementsAre;
using testing::FieldsAre;
using testing::Optional;

namespace {

int valueAt(const char* name, int tick)
{
    return eChannelReader(testChannelId(name), -1).valueAtTick(tick);
}

std::vector<int> bufferStarts(const char* name)
{
    std::vector<int> starts;
    for (const auto& buffer : theLogStore.samplesOf(testChannelId(name))->buffers())
        starts.push_back(buffer->startTick());
    return starts;
}

auto isLap(int start, int end, int file)
{
    return FieldsAre(start, end, file, testing::_, 0, true);
}

auto startsAt(int tick)
{
    return testing::Field(&eBookmark::start, tick);
}

TEST(LogStore, PlacesLogsOnTenMinuteBoundaries)
{
    const eLogHeader header{0xEF, 0x7A, 0x72, 0x6C, 22, 3};
    EXPECT_EQ(theLogStore.beginLogFile("a.vdxlog", header, false), 0);
    EXPECT_EQ(theDeviceDictionary.deviceType(), 3);
    theLogStore.tickCount = 600000;
    theLogStore.endLogFile();
    EXPECT_EQ(theLogStore.addLoadedFile("b.bgc", true), 900000);
    theLogStore.tickCount += 20;
    theLogStore.endLogFile();

    EXPECT_THAT(theLogStore.loadedFiles[0].span, FieldsAre(0, 600000, 0));
    EXPECT_THAT(theLogStore.loadedFiles[1].span, FieldsAre(900000, 900020, 0));
    EXPECT_EQ(theLogStore.visibleTickCount, 900020);
    EXPECT_EQ(theLogStore.firstFileHeader(), header);
    EXPECT_EQ(theLogStore.addLoadedFile("c.bgc", false), 0);
    EXPECT_EQ(theLogStore.fileCount(), 1);
}

TEST(LogStore, ClearFreesEverythingButKeepsTheCursor)
{
    declareChannels({{"ecu.rpm"}});
    addTestLog(5000);
    fillConstantChannel("ecu.rpm", 500, 1);
    addTestLaps({0, 100});
    theLogStore.addBookmark({});
    theLogStore.setCursor(10);

    theLogStore.clear();
    EXPECT_EQ(eLogBuffer::allocatedPages(), 0);
    EXPECT_EQ(theLogStore.samplesOf(testChannelId("ecu.rpm")), nullptr);
    EXPECT_EQ(theLogStore.tickCount + theLogStore.fileCount() + theLogStore.lapCount(), 0);
    EXPECT_TRUE(theLogStore.bookmarks().empty());
    EXPECT_EQ(theLogStore.cursorTick, 10);
}

TEST(LogStore, ValueAtCursor)
{
    declareChannels({{.name = "ecu.clt", .divider = 10, .offset = -40}, {"ecu.short"}, {"ecu.empty"}});
    addTestLog(3000);
    fillChannel("ecu.clt", 25, {1.5, 2.5}, 1000);
    fillChannel("ecu.clt", 25, {3.5}, 2960);
    fillChannel("ecu.short", 25, {9}, 2940);
    fillChannel("ecu.empty", 25, {});
    const auto at = [](const char* name, int tick) {
        theLogStore.setCursor(tick);
        return theLogStore.valueAtCursor(channelSlot(testChannelId(name)));
    };

    EXPECT_THAT(at("ecu.clt", 500), Optional(1.5));
    EXPECT_THAT(at("ecu.clt", 1020), Optional(2.5));
    EXPECT_THAT(at("ecu.clt", 2959), Optional(2.5));
    EXPECT_THAT(at("ecu.short", 2999), Optional(9));
    EXPECT_EQ(at("ecu.empty", 500), std::nullopt);
    EXPECT_EQ(theLogStore.valueAtCursor(kChannelSlotCount), std::nullopt);

    EXPECT_THAT(at("ecu.clt", 3000), Optional(3.5));
    EXPECT_EQ(theLogStore.cursorTick, kNoCursor);
    EXPECT_EQ(at("ecu.short", 3000), std::nullopt);
    EXPECT_EQ(at("ecu.empty", 3000), std::nullopt);
}

TEST(LogStore, LapEditsStayWithinTheirLog)
{
    addTestLog(1000);
    addTestLaps({100, 200, 300, 400});
    addTestLog(1000);
    addTestLaps({100, 200, 300});
    theLogStore.loadedFiles[1].span.firstLapNumber = 7;
    EXPECT_EQ(theLogStore.lapNumberOfLap(4), 8);
    EXPECT_EQ(theLogStore.lapIndexAt(399), 2);
    EXPECT_EQ(theLogStore.lapIndexAt(400), -1);
    EXPECT_EQ(theLogStore.firstLapEndingAfter(400), 3);
    EXPECT_EQ(theLogStore.firstLapEndingAfter(300300), 5);

    theLogStore.setLapStart(1, 250);
    theLogStore.setLapStart(3, 300050);
    theLogStore.compareLaps(0, 2, eXAxisMode::Time, false, eSpeedSource::Gps);
    theLogStore.deleteLap(3);
    EXPECT_TRUE(theLogStore.lapComparisonActive);
    theLogStore.deleteLap(2);
    EXPECT_FALSE(theLogStore.lapComparisonActive);
    EXPECT_EQ(theLogStore.comparedLap, 1);
    EXPECT_THAT(theLogStore.laps, ElementsAre(isLap(100, 250, 0), isLap(250, 400, 0), isLap(300200, 300300, 1)));
}

/// Logs at 0, 300000 and 900000, driven at 10, 20 and 30 m/s, each with one lap and a bookmark that outlasts it.
class ThreeLogs : public testing::Test {
protected:
    ThreeLogs()
    {
        declareChannels({{.name = "gps.speed", .unit = "m/s"}, {"ecu.slow"}});
        theLogStore.speedSource = eSpeedSource::Gps;
        addLog(100, 10, "a.vdxlog");  // shorter than a sample of the slow channel
        addLog(400000, 20, "b.vdxlog");
        addLog(5000, 30, "c.vdxlog");
        theLogStore.compareLaps(0, 2, eXAxisMode::Time, false, eSpeedSource::Gps);
        theLogStore.setCurrentLapOffset(5);
    }

    static void addLog(int ticks, double speed, const std::string& name)
    {
        const int start = addTestLog(ticks, name);
        fillConstantChannel("gps.speed", 25, speed);
        fillChannel("ecu.slow", 1, {speed, speed, speed});
        addTestLaps({0, 100});
        theLogStore.addBookmark({start, theLogStore.tickCount + 50});
    }
};

TEST_F(ThreeLogs, EveryChangeOfTheLapsGivesThemARevisionNotSeenBeforeAndReadingThemNone)
{
    const std::uint64_t first = theLogStore.laps.revision();
    const eLapList copy = theLogStore.laps;
    theLogStore.setCurrentLapOffset(theLogStore.currentLapOffset());
    EXPECT_EQ(theLogStore.lapIndexAt(300050), 1);
    EXPECT_EQ(theLogStore.firstLapOfFile(2), 2);
    EXPECT_GT(theLogStore.visibleLength(), 0);
    EXPECT_EQ(copy.revision(), first);
    EXPECT_EQ(theLogStore.laps.revision(), first);

    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"compared lap's offset", [] { theLogStore.setCurrentLapOffset(9); }},
        {"lap start", [] { theLogStore.setLapStart(1, 300010); }},
        {"lap end", [] { theLogStore.setLapEnd(1, 300090); }},
        {"logs swapped", [] { theLogStore.swapLogFileWithNext(0); }},
        {"log removed", [] { theLogStore.removeLogFile(2); }},
        {"lap deleted", [] { theLogStore.deleteLap(0); }},
        {"edited in place", [] { theLogStore.laps.edit().back().lapNumber = 4; }},
        {"replaced", [] { theLogStore.laps = {{.startTick = 10, .endTick = 90}}; }},
        {"cleared", [] { theLogStore.clear(); }},
    };
    std::set<std::uint64_t> seen{first};
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_TRUE(seen.insert(theLogStore.laps.revision()).second) << what;
    }
    EXPECT_TRUE(theLogStore.laps.empty());
}

TEST_F(ThreeLogs, RemovingTheFirstMovesTheOthersBack)
{
    EXPECT_EQ(theLogStore.removeLogFile(0), 300000);
    EXPECT_THAT(bufferStarts("ecu.slow"), ElementsAre(0, 600000));
    EXPECT_EQ(valueAt("gps.speed", 0), 20);
    EXPECT_THAT(theLogStore.laps, ElementsAre(isLap(0, 100, 0), isLap(600000, 600100, 1)));
    EXPECT_THAT(theLogStore.bookmarks(), ElementsAre(startsAt(0), startsAt(600000)));
    EXPECT_THAT(theLogStore.loadedFiles[1].span, FieldsAre(600000, 605000, 0));
    EXPECT_EQ(theLogStore.visibleTickCount, 605000);
    EXPECT_EQ(theLogStore.lapDistance(0), 4000);
    EXPECT_FALSE(theLogStore.lapComparisonActive);
}

TEST_F(ThreeLogs, RemovingTheLastEndsTheTickLineWithItsPredecessor)
{
    theLogStore.removeLogFile(2);
    EXPECT_EQ(theLogStore.tickCount, 700000);
    EXPECT_THAT(bufferStarts("ecu.slow"), ElementsAre(0, 300000));
    theLogStore.removeLogFile(1);
    theLogStore.removeLogFile(0);
    EXPECT_EQ(theLogStore.tickCount, 0);
    EXPECT_EQ(eLogBuffer::allocatedPages(), 0);
    EXPECT_FALSE(theLogStore.hasDistance());
}

TEST_F(ThreeLogs, SwappingTheFirstTwoLeavesTheThirdInPlace)
{
    EXPECT_THAT(theLogStore.swapLogFileWithNext(0), FieldsAre(600000, -300000));
    EXPECT_THAT(bufferStarts("ecu.slow"), ElementsAre(0, 600000, 900000));
    EXPECT_EQ(valueAt("ecu.slow", 0), 20);
    EXPECT_EQ(valueAt("ecu.slow", 600000), 10);
    EXPECT_THAT(theLogStore.laps, ElementsAre(isLap(0, 100, 0), isLap(600000, 600100, 1), isLap(900000, 900100, 2)));
    EXPECT_THAT(theLogStore.bookmarks(), ElementsAre(startsAt(600000), startsAt(0), startsAt(900000)));
    EXPECT_EQ(theLogStore.loadedFiles[0].fileName(), "b.vdxlog");
    EXPECT_EQ(theLogStore.tickCount, 905000);
    EXPECT_EQ(theLogStore.lapDistance(0), 4000);
    EXPECT_EQ(theLogStore.lapDistance(1), 2000);
}

TEST_F(ThreeLogs, SwappingTheLastTwoChangesTheLength)
{
    theLogStore.laps.edit().pop_back();
    theLogStore.swapLogFileWithNext(1);
    EXPECT_THAT(theLogStore.loadedFiles[1].span, FieldsAre(300000, 305000, 0));
    EXPECT_THAT(theLogStore.laps, ElementsAre(isLap(0, 100, 0), isLap(600000, 600100, 2)));
    EXPECT_EQ(valueAt("gps.speed", 300000), 30);
    EXPECT_EQ(theLogStore.visibleTickCount, 1000000);
}

}  // namespace

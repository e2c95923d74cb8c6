#include "Engine/Video/VideoFileSet.h"

#include "Engine/Base/Text.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Video/OffsetText.h"
#include "Support/Sandbox.h"
#include "Support/TestChannels.h"
#include "Support/TestVideos.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

std::vector<std::string> chain()
{
    std::vector<std::string> files;
    for (const eVideoFile& file : theVideoFiles.files())
        files.push_back(toUtf8(file.path.AfterLast('/') << ' ' << file.start));
    return files;
}

/// Whole payloads of one second, in which the speed in km/h is 100 and the second.
void addTimedVideo(const char* name, int seconds, double hertz)
{
    eTelemetryTrack track{.payloadMs = 1000};
    for (int second = 0; second < seconds; ++second)
        track.payloads.push_back(
            gpsPayload({static_cast<std::size_t>(hertz), {48.25, -11.5, (100.05 + second) / 3.6}}));
    writeTelemetry(sandbox().path(name), track);
    addPretendedVideo(name, seconds * 1000);
}

double cameraValue(const char* name, int tick)
{
    eChannelReader reader(testChannelId(name));
    return reader.channel().rawToPhysical(reader.valueAtTick(tick));
}

}  // namespace

TEST(VideoFileSet, StaysOneChainThroughEveryEdit)
{
    addPretendedVideo("a", 60'000);
    addPretendedVideo("unreadable", 0);
    addPretendedVideo("b", 30'000);
    EXPECT_THAT(chain(), ElementsAre("a 0", "b 60000"));
    EXPECT_EQ(theVideoFiles.findFileAt(60'000), 1);
    EXPECT_EQ(theVideoFiles.findFileAt(90'000), kNoVideoFile);

    theVideoFiles.shiftAll(10'000, 20'000);
    EXPECT_THAT(chain(), ElementsAre("a 30000", "b 90000"));
    theVideoFiles.layoutFrom(-5000);
    addPretendedVideo("c", 1000);
    theVideoFiles.selectedFile = 0;
    theVideoFiles.moveFileRight(0);
    theVideoFiles.moveFileLeft(2);
    EXPECT_THAT(chain(), ElementsAre("b -5000", "c 25000", "a 26000"));

    theVideoFiles.seekPending = false;
    theVideoFiles.removeFile(0);
    EXPECT_THAT(chain(), ElementsAre("c -5000", "a -4000"));
    EXPECT_EQ(theVideoFiles.selectedFile, 1) << "the selection stays with its file";
    EXPECT_TRUE(theVideoFiles.seekPending);
}

TEST(VideoFileSet, TheTimeIsTheCursorsOnlyWhileTheVideoFollowsALog)
{
    theVideoFiles.stepTime(1000);
    EXPECT_EQ(theVideoFiles.getCurrentTime(), 1000);
    addWanderingLog(10);
    EXPECT_EQ(theVideoFiles.getCurrentTime(), 10'000) << "before the first click the views show the end of the log";
    theLogStore.setCursor(400);
    EXPECT_EQ(theVideoFiles.getCurrentTime(), 800);
    theVideoFiles.manualSync = true;
    EXPECT_EQ(theVideoFiles.getCurrentTime(), 1000);
}

TEST(VideoFileSet, TheAddressEscapesTheWholePath)
{
    EXPECT_EQ(videoUri(fromUtf8("/Runs/café #2?/a%20b.mp4")), "file:///Runs/caf%c3%a9%20%232%3f/a%2520b.mp4");
}

TEST(CameraChannels, ShowTheTelemetryWhereTheVideoStandsAndZeroElsewhere)
{
    for (const double hertz : {10, 20, 50}) {
        addWanderingLog(20);
        addTimedVideo("a.mp4", 2, hertz);
        theVideoFiles.layoutFrom(2000);
        std::vector<double> speeds;
        for (const int tick : {999, 1000, 1450, 1500, 1999, 2000})
            speeds.push_back(cameraValue("gopro.speed", tick));
        EXPECT_THAT(speeds, ElementsAre(0, 100, 100, 101, 101, 0)) << hertz;
        EXPECT_EQ(cameraValue("gopro.latitude", 1000), 48.25);
        EXPECT_EQ(cameraValue("gopro.longitude", 1000), -11.5);
        EXPECT_EQ(eChannelReader("gopro.speed").endTick(), (40 + 40 + 319) * 25);

        theVideoFiles.removeFile(0);
        EXPECT_EQ(theLogMap.findChannel("gopro.speed"), nullptr);
        wxRemoveFile(sandbox().path("a.mp4"));
    }
}

TEST(CameraChannels, DropWhatLiesBeforeTheLogAndKeepTheUsersSettings)
{
    addWanderingLog(20);
    addTimedVideo("a.mp4", 3, 20);
    addTimedVideo("b.mp4", 4, 20);
    theLogMap.findChannel("gopro.speed")->colourIndex = 5;
    theVideoFiles.layoutFrom(-5000);
    EXPECT_EQ(cameraValue("gopro.speed", 0), 102);
    EXPECT_EQ(cameraValue("gopro.speed", 500), 103);
    EXPECT_EQ(cameraValue("gopro.speed", 1000), 0);
    EXPECT_EQ(theLogMap.findChannel("gopro.speed")->colourIndex, 5);
}

TEST(OffsetText, KeepsTheSignBelowAMinuteAndRefusesWhatIsNoNumber)
{
    const std::pair<int, eOffsetTexts> cases[] = {
        {125'250, {"2", "05", "250"}}, {-90'500, {"-1", "30", "500"}}, {-30'005, {"-0", "30", "005"}}};
    for (const auto& [offset, texts] : cases) {
        EXPECT_EQ(offsetTexts(offset), texts);
        EXPECT_EQ(findBadOffsetField(texts), std::nullopt);
        EXPECT_EQ(offsetFromTexts(texts), offset);
    }
    EXPECT_EQ(offsetFromTexts({"0", "75", "08"}), 75'008);
    EXPECT_EQ(findBadOffsetField({"1a", "", "0"}), kMinutesField);
    EXPECT_EQ(findBadOffsetField({"-", "0", "0"}), kMinutesField);
    EXPECT_EQ(findBadOffsetField({"1", "-1", "0"}), kSecondsField);
    EXPECT_EQ(findBadOffsetField({"1", "1", ""}), kMillisecondsField);
}

#include "Engine/Video/VideoFollower.h"

#include "Engine/Base/Text.h"
#include "Engine/Store/LogStore.h"
#include "Support/TestChannels.h"
#include "Support/TestVideos.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

class eRecordingPlayer : public eVideoPlayer {
public:
    void open(const wxString& uri, int position) override { note("open " + uri.AfterLast('/'), position); }
    void close() override { m_calls.emplace_back("close"); }
    void seek(int position) override { note("seek", position); }
    void setPlaying(bool) override {}
    [[nodiscard]] int position() const override { return m_position; }
    [[nodiscard]] double framesPerSecond() const override { return 25; }
    [[nodiscard]] std::optional<int> nextFramePosition() const override { return nextFrame; }

    std::vector<std::string> takeCalls() { return std::exchange(m_calls, {}); }

    std::optional<int> nextFrame;

private:
    void note(wxString call, int position)
    {
        m_calls.push_back(toUtf8(call << ' ' << position));
        m_position = position;
    }

    std::vector<std::string> m_calls;
    int m_position = 0;
};

class VideoFollower : public Test {
protected:
    VideoFollower()
    {
        addWanderingLog(120);
        addPretendedVideo("a", 60'000);
        addPretendedVideo("b", 30'000);
    }

    /// As the pane updates it.
    std::vector<std::string> at(int tick, bool seek, bool playing)
    {
        theLogStore.setCursor(tick);
        theVideoFiles.seekPending = false;
        follower.update(seek, playing);
        return player.takeCalls();
    }
    std::vector<std::string> jumpTo(int tick) { return at(tick, true, false); }
    std::vector<std::string> playTo(int tick) { return at(tick, false, true); }

    std::vector<std::string> endOfFile()
    {
        player.onEndReached();
        return player.takeCalls();
    }

    eRecordingPlayer player;
    eVideoFollower follower{player, eVideoSide::Main};
};

}  // namespace

TEST_F(VideoFollower, OpensAFileOnceAndSeeksWhenThePausedPositionChanges)
{
    EXPECT_THAT(jumpTo(40'000), ElementsAre("open b 20000"));
    EXPECT_THAT(jumpTo(40'000), IsEmpty());
    // Only the player knows where its frames start: they need not be of one length.
    EXPECT_THAT(jumpTo(40'001), ElementsAre("seek 20002"));
    EXPECT_THAT(jumpTo(40'000), ElementsAre("seek 20000"));
    EXPECT_THAT(jumpTo(45'000), ElementsAre("close"));
    EXPECT_THAT(jumpTo(100), ElementsAre("open a 200"));
    theVideoFiles.removeFile(0);
    EXPECT_THAT(jumpTo(100), ElementsAre("open b 200"));
    EXPECT_THAT(jumpTo(kNoCursor), ElementsAre("close"));
}

TEST_F(VideoFollower, APlayingVideoIsMovedOnlyWhenItHasDriftedByMoreThanAFrame)
{
    EXPECT_THAT(at(40'000, true, true), ElementsAre("open b 20000"));
    EXPECT_THAT(at(40'020, true, true), IsEmpty());
    EXPECT_THAT(at(40'021, true, true), ElementsAre("seek 20042"));
}

TEST_F(VideoFollower, AVideoStoppedWherePlaybackTookItStandsAtTheCursorAgain)
{
    EXPECT_THAT(at(40'000, true, true), ElementsAre("open b 20000"));
    EXPECT_THAT(playTo(40'600), IsEmpty());
    EXPECT_THAT(at(40'600, false, false), ElementsAre("seek 21200"));
    EXPECT_THAT(at(40'600, false, false), IsEmpty());
}

TEST_F(VideoFollower, NextFrameGoesToWhereThePlayerSaysTheNextFrameStarts)
{
    theVideoFiles.manualSync = true;
    theVideoFiles.currentTime = 70'000;
    follower.update(true, false);
    EXPECT_THAT(player.takeCalls(), ElementsAre("open b 10000"));

    player.nextFrame = 10'137;
    follower.stepFrame();
    EXPECT_EQ(theVideoFiles.currentTime, 70'137);
    player.nextFrame.reset();
    follower.stepFrame();
    EXPECT_EQ(theVideoFiles.currentTime, 70'177) << "a frame of the average rate, while the player cannot tell";
    EXPECT_THAT(player.takeCalls(), ElementsAre("seek 10137", "seek 10177"));
}

TEST_F(VideoFollower, PlaybackRunsIntoTheFilesAcrossTheJointAndOutOfThem)
{
    theVideoFiles.layoutFrom(10'000);
    EXPECT_THAT(playTo(4990), IsEmpty());
    EXPECT_THAT(playTo(5050), ElementsAre("open a 100"));
    EXPECT_THAT(playTo(34'900), IsEmpty()) << "drift is not corrected";
    EXPECT_THAT(endOfFile(), ElementsAre("open b 0"));
    EXPECT_THAT(playTo(49'900), IsEmpty());
    EXPECT_THAT(endOfFile(), ElementsAre("close"));
    EXPECT_THAT(playTo(49'950), IsEmpty()) << "the finished file is not opened again";

    EXPECT_THAT(at(30'000, true, true), ElementsAre("open a 50000"));
    playTo(35'200);
    EXPECT_THAT(endOfFile(), ElementsAre("open b 400"));
}

TEST_F(VideoFollower, EachSideShowsTheSamePlaceOfItsOwnLap)
{
    declareChannels({{.name = "gps.speed", .unit = "km/h"}});
    addTestLog(60'000);
    fillChannelWith("gps.speed", 25, [](double second) { return second < 50 ? 72 : 36; });
    addTestLaps({10'000, 25'000, 55'000});
    eRecordingPlayer secondPlayer;
    eVideoFollower second(secondPlayer, eVideoSide::Comparison);

    theLogStore.compareLaps(0, 1, eXAxisMode::Time, false, eSpeedSource::Gps);
    EXPECT_THAT(jumpTo(1000), ElementsAre("open a 22000"));
    second.update(true, true);
    EXPECT_THAT(secondPlayer.takeCalls(), ElementsAre("open a 52000"));
    EXPECT_EQ(positionOfVideoTime(22'500), 1250);
    EXPECT_EQ(positionOfVideoTime(50'000), std::nullopt);

    // 50 m take 2.5 s in the first lap and 5 s in the second.
    theLogStore.compareLaps(0, 1, eXAxisMode::Distance, false, eSpeedSource::Gps);
    EXPECT_THAT(jumpTo(500), ElementsAre("seek 22500"));
    second.update(true, true);
    EXPECT_THAT(secondPlayer.takeCalls(), ElementsAre("seek 55000"));
    EXPECT_EQ(positionOfVideoTime(22'500), 500);

    theLogStore.setCursor(1010);
    secondPlayer.onEndReached();
    EXPECT_THAT(secondPlayer.takeCalls(), ElementsAre("open b 100"));
}

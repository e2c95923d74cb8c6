#include "UI/Video/VideoPanel.h"

#include "Engine/Video/VideoFile.h"
#include "Platform/Clock.h"
#include "Support/Gui/NumberedVideos.h"
#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"
#include "UI/Video/VideoLibrary.h"

#include <gmock/gmock.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <random>

using namespace testing;

namespace {

class VideoFrames : public Test {
protected:
    VideoFrames()
    {
        initLibVlc();
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        frame->GetSizer()->Add(panel, 1, wxEXPAND);
        showAndWait(*frame);
    }

    /// Once it has stood still for a while: a picture that flashes on the way counts as none.
    std::optional<int> shownAfterSeek(int position)
    {
        panel->seek(position);
        return shownOnceSettled();
    }

    std::optional<int> shownOnceSettled()
    {
        std::optional<int> shown;
        std::int64_t since = performanceCounter();
        static_cast<void>(waitUntil([&] {
            const std::optional<int> now = videoFrameNumberOf(*panel);
            if (!panel->isSettled() || now != shown) {
                shown = now;
                since = performanceCounter();
            }
            return shown && secondsSince(since) > 0.15;
        }));
        return shown;
    }

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "video", wxDefaultPosition, {660, 200});
    eVideoPanel* panel = new eVideoPanel(frame, false);
};

}  // namespace

TEST_F(VideoFrames, ASeekShowsTheFrameWhosePresentationHoldsThePosition)
{
    const std::pair<const char*, eNumberedVideoForm> forms[] = {
        {"plain", {}},
        {"reordered", {.bFrames = 3}},
        {"slow", {.framesPerSecond = 7.3, .frames = 40, .bFrames = 3}},
        {"uneven", {.frames = 60, .bFrames = 3, .variableRate = true}},
        {"late start", {.frames = 60, .bFrames = 3, .firstFrameSeconds = 1.5}},
    };
    std::mt19937 random(20261230);
    for (const auto& [name, form] : forms) {
        const eNumberedVideo video = makeNumberedVideo(std::string(name) + ".mp4", form);
        ASSERT_EQ(std::ssize(video.presentationTimes), form.frames) << name;
        panel->open(videoUri(video.path), 0);

        // Random times, and either side of where random frames start, forwards and backwards.
        std::vector<int> positions{video.presentationTimes.back() + 500};
        for (int i = 0; i < 8; ++i) {
            positions.push_back(std::uniform_int_distribution(0, video.presentationTimes.back())(random));
            const int start = video.presentationTimes[std::uniform_int_distribution(1, form.frames - 1)(random)];
            positions.insert(positions.end(), {start - 1, start});
        }
        for (const int position : positions)
            EXPECT_EQ(shownAfterSeek(position), video.frameAt(position)) << name << " at " << position << " ms";
    }
}

TEST_F(VideoFrames, ShowsTheLastOfSeeksInQuickSuccessionAndGoesCleanlyWhileOneIsDecoded)
{
    // Seeks back over most of a group of frames, none of which waits for the one before.
    const eNumberedVideo video = makeNumberedVideo("long.mp4", {.frames = 250, .bFrames = 3});
    const wxString uri = videoUri(video.path);
    panel->open(uri, 9900);
    for (int position = 9800; position > 2000; position -= 400)
        panel->seek(position);
    EXPECT_EQ(shownAfterSeek(1950), video.frameAt(1950));

    // A file closed, or a panel that goes, while its picture is decoded.
    panel->seek(9900);
    panel->close();
    std::optional<int> shown = videoFrameNumberOf(*panel);
    std::int64_t since = performanceCounter();
    static_cast<void>(waitUntil([&] {
        if (videoFrameNumberOf(*panel) != shown) {
            shown = videoFrameNumberOf(*panel);
            since = performanceCounter();
        }
        return secondsSince(since) > 0.15;
    }));
    EXPECT_EQ(shown, std::nullopt) << "a closed file's picture came after all";
    for (int round = 0; round < 3; ++round) {
        auto* going = new eVideoPanel(frame, false);
        going->open(uri, 9900 - 1000 * round);
        going->seek(1000 * round);
        going->Destroy();
        pumpEvents();
    }
}

TEST_F(VideoFrames, AFileThatCannotBeReadOrHasGoneLeavesThePanelUsable)
{
    // Junk with a video's name, and a name with no file at all: the panel settles on the name, with no picture.
    const eNumberedVideo before = makeNumberedVideo("before.mp4", {.frames = 20});
    for (const wxString& path :
         {sandbox().write("junk.mp4", std::string(100'000, '\x5a')), sandbox().path("none.mp4")}) {
        panel->open(videoUri(before.path), 0);
        ASSERT_EQ(shownAfterSeek(before.presentationTimes[5]), 5);
        panel->open(videoUri(path), 0);
        panel->setPlaying(true);
        panel->setPlaying(false);
        panel->seek(500);
        EXPECT_TRUE(waitUntil([&] { return panel->isSettled(); })) << path;
        EXPECT_NE(shownOnceSettled(), 5) << path << ": the picture of the file before stayed";
    }

    // A file that goes while it is open: the library cannot play it again, and its pictures still show while paused.
    const eNumberedVideo video = makeNumberedVideo("going.mp4", {.frames = 50});
    panel->open(videoUri(video.path), 0);
    EXPECT_EQ(shownAfterSeek(video.presentationTimes[10]), 10);
    ASSERT_TRUE(wxRemoveFile(video.path));
    panel->setPlaying(true);
    pumpEvents();
    panel->setPlaying(false);
    EXPECT_EQ(shownAfterSeek(video.presentationTimes[30]), 30);
}

TEST_F(VideoFrames, TheNoteOfAFileCutShortGoesWithThatFile)
{
    const eNumberedVideo whole = makeNumberedVideo("whole.mp4", {.frames = 60, .indexFirst = true});
    const wxString cut = cutShortAfterFrame(whole, 20, "cut.mp4");
    const eNumberedVideo next = makeNumberedVideo("next.mp4", {.frames = 20});
    for (const wxString& path : {next.path, sandbox().write("junk.mp4", std::string(100'000, '\x5a'))}) {
        panel->open(videoUri(cut), 0);
        ASSERT_EQ(shownAfterSeek(whole.presentationTimes[40]), 20);
        EXPECT_EQ(panel->note(), "cut.mp4 is cut short: it holds no pictures after 0:00.800");

        // The cut file's picture stays until the next one's is there, and says nothing of the next file meanwhile.
        panel->open(videoUri(path), next.presentationTimes[5]);
        EXPECT_EQ(panel->note(), "") << path << " while it opens";
        EXPECT_TRUE(waitUntil([&] { return panel->isSettled(); })) << path;
        EXPECT_EQ(panel->note(), "") << path;
    }
}

// Real videos, made with ffmpeg, whose every frame shows its own number.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <wx/string.h>

class wxWindow;

struct eNumberedVideoForm {
    double framesPerSecond = 25;
    int frames = 100;
    int bFrames = 0;               ///< frames stored out of presentation order
    bool variableRate = false;     ///< frames last 20, 40 and 70 ms in turn, whatever the rate
    double firstFrameSeconds = 0;  ///< where the first frame stands in the file's own time
    bool indexFirst = false;       ///< the index of frames stands before them, so that a file cut short still has it
};

struct eNumberedVideo {
    wxString path;
    /// Of each frame, the first whole ms that it holds, from the first frame's start, as read back from the file.
    std::vector<int> presentationTimes;

    /// The frame whose time holds the position: the last that starts at or before it.
    [[nodiscard]] int frameAt(int position) const;
};

/// Writes a video into the sandbox. Frame n shows n in binary, as ten stripes side by side, the lowest bit on the left.
[[nodiscard]] eNumberedVideo makeNumberedVideo(std::string_view name, const eNumberedVideoForm& form);

/// A copy of an `indexFirst` video without frames stored out of order, cut short right after the bytes of a frame.
[[nodiscard]] wxString cutShortAfterFrame(const eNumberedVideo& video, int frame, std::string_view name);

/// The number that the picture in the window shows; none while it shows no such picture.
[[nodiscard]] std::optional<int> videoFrameNumberOf(const wxWindow& window);

// What the program asks of something that shows video.
#pragma once

#include <functional>
#include <optional>

#include <wx/string.h>

/// No call waits for the picture. Positions are milliseconds from the start of the file.
class eVideoPlayer {
public:
    virtual ~eVideoPlayer() = default;

    /// Shows the file from that position on.
    virtual void open(const wxString& uri, int position) = 0;

    /// Shows nothing.
    virtual void close() = 0;

    /// Also after the file has run to its end.
    virtual void seek(int position) = 0;

    /// Holds for the files that are opened later, too. At first the player is paused.
    virtual void setPlaying(bool playing) = 0;

    [[nodiscard]] virtual int position() const = 0;

    /// 0 while unknown.
    [[nodiscard]] virtual double framesPerSecond() const = 0;

    /// Where the frame after the one shown starts, while paused; none while unknown.
    [[nodiscard]] virtual std::optional<int> nextFramePosition() const { return std::nullopt; }

    /// Called from the event loop when the file has run to its end.
    std::function<void()> onEndReached;
};

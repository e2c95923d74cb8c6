#include "Engine/Video/VideoFollower.h"

#include <cmath>

eVideoFollower::eVideoFollower(eVideoPlayer& player, eVideoSide side) : m_player(player), m_side(side)
{
    m_player.onEndReached = [this] { onEndReached(); };
}

eVideoFollower::~eVideoFollower()
{
    m_player.onEndReached = nullptr;
}

void eVideoFollower::update(bool seek, bool playing)
{
    const int time = timeShownBy(m_side);
    const int file = theVideoFiles.findFileAt(time);
    if (seek || !playing)
        m_finishedFile = kNoVideoFile;
    // A video stopped where it had run to stands at the cursor again.
    const bool stops = std::exchange(m_playing, playing) && !playing && m_file != kNoVideoFile;
    m_player.setPlaying(playing);

    const bool runsIntoFile = playing && m_file == kNoVideoFile && file != m_finishedFile;
    if (file != kNoVideoFile && (seek || stops || runsIntoFile))
        showFileAt(file, time);
    else if (seek)
        stop();
}

void eVideoFollower::stop()
{
    m_file = kNoVideoFile;
    if (!std::exchange(m_uri, {}).empty())
        m_player.close();
}

void eVideoFollower::stepFrame()
{
    // Frames need not be of one length, nor a whole number of milliseconds.
    const std::optional<int> next = m_file != kNoVideoFile ? m_player.nextFramePosition() : std::nullopt;
    const int step = next ? theVideoFiles.files()[m_file].start + *next - theVideoFiles.getCurrentTime()
                          : 1000 / std::max(1, truncateToInt(m_player.framesPerSecond()));
    theVideoFiles.stepTime(std::max(1, step));
    const int file = theVideoFiles.findFileAt(theVideoFiles.currentTime);
    if (file != kNoVideoFile && file == m_file)
        m_player.seek(theVideoFiles.currentTime - theVideoFiles.files()[file].start);
    else
        theVideoFiles.seekPending = true;
}

void eVideoFollower::showFileAt(int file, int time)
{
    const eVideoFile& video = theVideoFiles.files()[file];
    const int position = time - video.start;
    m_file = file;
    if (std::exchange(m_uri, video.uri) != video.uri)
        return m_player.open(video.uri, position);

    // A paused player shows the frame that holds its position, which frames of uneven length make it alone know, so
    // it moves whenever the position changes. A playing one keeps its own pace and is moved only when it has drifted
    // by more than a frame.
    const double rate = m_player.framesPerSecond();
    const int shown = m_player.position();
    const bool moves =
        m_playing ? std::abs(position - shown) > (rate > 0 ? truncateToInt(1000 / rate) : 0) : position != shown;
    if (moves)
        m_player.seek(position);
}

void eVideoFollower::onEndReached()
{
    if (!m_playing || m_file == kNoVideoFile)
        return;
    if (theVideoFiles.seekPending)
        return stop();

    // The time may be a little short of the next file, or, after a long drift, beyond it.
    const int time = timeShownBy(m_side);
    const int next = std::max(m_file + 1, theVideoFiles.findFileAt(time));
    if (next < theVideoFiles.count() && time < theVideoFiles.getEndTime()) {
        m_uri.clear();  // the same file may follow itself
        showFileAt(next, std::max(theVideoFiles.files()[next].start, time));
    } else {
        stop();
        m_finishedFile = theVideoFiles.findFileAt(time);
    }
}

// Keeps one player on the right file and frame of `theVideoFiles`.
#pragma once

#include "Engine/Video/VideoFileSet.h"
#include "Engine/Video/VideoPlayer.h"
#include "Engine/Video/VideoTime.h"

/// A playing video runs at its own speed: nothing corrects its drift until the user moves the cursor or the file ends.
class eVideoFollower {
public:
    /// The player must outlive it.
    eVideoFollower(eVideoPlayer& player, eVideoSide side);
    ~eVideoFollower();
    eVideoFollower(const eVideoFollower&) = delete;
    eVideoFollower& operator=(const eVideoFollower&) = delete;

    /// With `seek` it goes to the time of its side; without, it only picks up a file that playback has run into.
    void update(bool seek, bool playing);

    /// Empties the player.
    void stop();

    /// Moves the videos' own time on to the next frame, which an update would take for no move at all.
    void stepFrame();

private:
    void showFileAt(int file, int time);
    void onEndReached();

    eVideoPlayer& m_player;
    eVideoSide m_side;
    bool m_playing = false;

    /// What the player holds is known by its address: the index may stand for another file once the set has changed,
    /// which it announces with `seekPending`.
    wxString m_uri;
    int m_file = kNoVideoFile;

    /// Played to its end while the time was still in it. It is not picked up again.
    int m_finishedFile = kNoVideoFile;
};

// The video files of the run, end to end on the log's time line. Only the start of that chain is free.
#pragma once

#include "Engine/Video/CameraChannels.h"
#include "Engine/Video/VideoFile.h"

inline constexpr int kNoVideoFile = -1;

/// Times are milliseconds. Every change of the files refills the camera channels, tells the panes so and sets
/// `seekPending`.
class eVideoFileSet {
public:
    bool seekPending = false;  ///< the players are to look for their place at the pane's next update
    bool manualSync = false;   ///< the video does not follow the log's cursor
    int currentTime = 0;       ///< the video's own time, for `manualSync` and while no log is loaded
    int selectedFile = kNoVideoFile;

    [[nodiscard]] const std::vector<eVideoFile>& files() const { return m_files; }
    [[nodiscard]] int count() const { return static_cast<int>(m_files.size()); }
    [[nodiscard]] bool empty() const { return m_files.empty(); }

    /// Behind the last one; false for a file that cannot be read. With `autoSync` see `autoSyncIfWanted`.
    bool addFile(const wxString& path, bool autoSync);

    /// These two take the camera channels away with the last file.
    void removeFile(int index);
    void clear();

    void moveFileLeft(int index) { swapWithNext(index - 1); }
    void moveFileRight(int index) { swapWithNext(index); }

    void layoutFrom(int start);

    /// Moves the chain so that this file starts there.
    void placeFile(int index, double start);

    /// Moves the chain so that what is now at the video time lands on the tick.
    void shiftAll(int videoTime, int tick) { layoutFrom(startForMatch(videoTime, tick)); }

    /// Where the chain would then start.
    [[nodiscard]] int startForMatch(int videoTime, int tick) const;

    /// 0 without files.
    [[nodiscard]] int getStartTime() const { return empty() ? 0 : m_files.front().start; }
    [[nodiscard]] int getEndTime() const { return empty() ? 0 : m_files.back().end(); }

    /// These give `kNoVideoFile` when there is none.
    [[nodiscard]] int findFileAt(int time) const;
    [[nodiscard]] int findFile(const wxString& path) const;

    /// False while the video has a time of its own.
    [[nodiscard]] bool followsLog() const;

    /// The cursor that the views show, as a time, or the video's own time.
    [[nodiscard]] int getCurrentTime() const;

    /// Sets `currentTime` relative to that; the cursor stays.
    void stepTime(int delta);

    /// For the load of a log, which sends the broadcasts itself.
    void refreshChannels();

private:
    void swapWithNext(int index);
    void announceChange();

    std::vector<eVideoFile> m_files;
    eCameraChannels m_channels;
};

extern eVideoFileSet theVideoFiles;

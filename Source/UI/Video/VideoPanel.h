// A black window in which the video library plays.
#pragma once

#include "Engine/Video/VideoPlayer.h"
#include "UI/Video/VideoLibrary.h"

#include <atomic>
#include <cstdarg>

#include <wx/timer.h>
#include <wx/window.h>

struct libvlc_event_t;
struct vlc_log_t;
using libvlc_log_t = vlc_log_t;

/// Says so when the library cannot start, and then ignores every call. It stops its player before its window goes.
class eVideoPanel : public wxWindow, public eVideoPlayer {
public:
    eVideoPanel(wxWindow* parent, bool withSound);
    ~eVideoPanel() override;

    void open(const wxString& uri, int position) override;
    void close() override;
    void seek(int position) override;
    void setPlaying(bool playing) override;
    [[nodiscard]] int position() const override;
    [[nodiscard]] double framesPerSecond() const override { return m_framesPerSecond; }
    /// The library does not draw a still picture again where a window over it has gone: a seek to where it stands
    /// does.
    void showAgain();
    /// Paused, with no seek to come, or empty: the picture of the last seek, once the library shows it, stays.
    [[nodiscard]] bool isSettled() const;

private:
    /// What is known about the open file. The library works on orders later, on a thread of its own.
    struct File {
        int position = 0;              ///< where it was last put
        bool isPositionExact = false;  ///< it has not played since; the library's own time is too coarse for frames
        bool isSeekOwed = false;       ///< the library has not been told that position yet
        bool isFetchedAgain = false;   ///< opened for a still picture, which is fetched again once it has paused
        bool isFetchOwed = false;      ///< the picture is fetched again once the seek that is owed has been passed on
        bool hasStarted = false;       ///< it has filled its buffer once
        bool isRunning = true;         ///< as the library was last told
        bool isEndReported = false;
    };

    /// Runs on a thread of the library.
    static void postLibraryEvent(const libvlc_event_t* event, void* owner);
    static void watchLibraryLog(void* owner, int level, const libvlc_log_t* context, const char* format,
                                va_list arguments);
    void onLibraryEvent();
    void onPictureLost();
    void orderSeek(int position);
    void passOnOrders();
    [[nodiscard]] double readFrameRate() const;
    void reopen();
    void onPaint(wxPaintEvent&);

    bool m_withSound;
    bool m_playing = false;
    wxString m_uri;  ///< empty while nothing is open
    File m_file;
    wxTimer m_patience;  ///< runs while a seek waits for the one before
    wxTimer m_settling;
    double m_framesPerSecond = 0;  ///< outlasts a reopening
    std::atomic<bool> m_buffering = false;
    bool m_mayRecover = true;  ///< from a lost picture, until it has been tried

    eVlcInstance m_instance;
    eVlcMediaPlayer m_player;
};

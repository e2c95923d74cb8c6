// A black window in which the video library plays.
#pragma once

#include "Engine/Video/VideoPlayer.h"
#include "UI/Video/FrameDecoder.h"
#include "UI/Video/StillPicture.h"
#include "UI/Video/VideoLibrary.h"

#include <atomic>
#include <memory>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/timer.h>
#include <wx/window.h>

struct libvlc_event_t;

/// A paused panel paints the frame that the file presents at its position, decoded and scaled on a thread of its own,
/// and the picture it had until that frame is there; a playing one hands the file to the video library, which plays it
/// with its sound. A file is opened on a thread of its own too, since a slow one takes long: until it is open the
/// panel only keeps what it was told. Says so when the library cannot start, and then ignores every call, and names a
/// file that cannot be read. It stops its player, its opening and its decoding before its window goes.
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
    [[nodiscard]] std::optional<int> nextFramePosition() const override;
    /// Draws the picture again where a window over it has gone.
    void showAgain();
    /// Paused, with no seek to come and its picture there, or empty: the picture of the last seek stays.
    [[nodiscard]] bool isSettled() const;
    /// What the panel says over the foot of its picture; empty for nothing.
    [[nodiscard]] wxString note() const;

private:
    /// What is known about the file that the library plays. It works on orders later, on a thread of its own.
    struct File {
        int position = 0;              ///< where it was last put
        bool isPositionExact = false;  ///< it has not played since; the library's own time is too coarse for frames
        bool isSeekOwed = false;       ///< the library has not been told that position yet
        bool hasStarted = false;       ///< it has filled its buffer once
        bool isEndReported = false;
    };

    /// Runs on a thread of the library.
    static void postLibraryEvent(const libvlc_event_t* event, void* owner);
    void onLibraryEvent();
    void showStill();
    /// For the position and the panel's size, unless the picture painted is that already.
    void askForStill();
    void onStillReady();
    void onFileOpened();
    /// The library's own window goes with the file that it played.
    void stopLibrary();
    void showPicture(eStillPicture still);
    void startLibrary(int position);
    void orderSeek(int position);
    void passOnOrders();
    void reopen();
    void onPaint(wxPaintEvent&);
    void paintNote(wxDC& dc, const wxString& note) const;

    bool m_withSound;
    bool m_playing = false;
    wxString m_uri;  ///< empty while nothing is open
    File m_file;
    wxTimer m_patience;  ///< runs while a seek waits for the one before
    double m_framesPerSecond = 0;
    std::atomic<bool> m_buffering = false;
    std::shared_ptr<eFrameDecoder> m_decoder;  ///< of the file open; decodes only on the thread of `m_stills`
    eStillPicture m_shown;                     ///< what was asked for the picture painted while paused
    wxBitmap m_shownPicture;
    std::unique_ptr<eStillWorker> m_stills;
    using eOpener = eNewestRequestWorker<wxString, std::shared_ptr<eFrameDecoder>>;
    std::unique_ptr<eOpener> m_opener;
    bool m_isOpening = false;  ///< `m_uri` is being opened; `m_decoder` is none meanwhile
    wxString m_unplayable;     ///< why the library cannot play the file, after its name

    eVlcInstance m_instance;
    eVlcMediaPlayer m_player;
};

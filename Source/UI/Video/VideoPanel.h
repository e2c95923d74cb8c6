// A black window in which the video library plays.
#pragma once

#include "Engine/Video/VideoPlayer.h"
#include "UI/Video/VideoLibrary.h"

#include <wx/window.h>

struct libvlc_event_t;

/// Says so when the library cannot start, and then ignores every call. It stops its player before its window goes.
class eVideoPanel : public wxWindow, public eVideoPlayer {
public:
    eVideoPanel(wxWindow* parent, bool withSound);
    ~eVideoPanel() override;

    void open(const wxString& uri, int position) override;
    void close() override;
    void seek(int position) override;
    void setPlaying(bool playing) override;
    void nextFrame() override;
    [[nodiscard]] int position() const override;
    [[nodiscard]] double framesPerSecond() const override;

private:
    /// Runs on a thread of the library.
    static void postStateChange(const libvlc_event_t*, void* panel);
    void onStateChange();
    void onPaint(wxPaintEvent&);

    bool m_withSound;
    eVlcInstance m_instance;
    eVlcMediaPlayer m_player;
    wxString m_uri;  ///< empty while nothing is open
    bool m_playing = false;
    bool m_endReported = false;

    /// Where a paused player was put. The library's own time is too coarse to tell one frame from the next.
    std::optional<double> m_heldPosition;
};

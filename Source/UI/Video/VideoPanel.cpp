#include "UI/Video/VideoPanel.h"

#include "UI/Theme/NativeWindow.h"

#include <vlc/vlc.h>
#include <wx/dcclient.h>

namespace {

constexpr libvlc_event_e kWatchedEvents[] = {libvlc_MediaPlayerPlaying, libvlc_MediaPlayerPaused,
                                             libvlc_MediaPlayerEndReached};

}  // namespace

eVideoPanel::eVideoPanel(wxWindow* parent, bool withSound)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE, "panel"),
      m_withSound(withSound), m_instance(startVlc()),
      m_player(m_instance ? libvlc_media_player_new(m_instance.get()) : nullptr)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize({1, 1});
    Bind(wxEVT_PAINT, &eVideoPanel::onPaint, this);
    if (!m_player)
        return;
    libvlc_video_set_mouse_input(m_player.get(), false);
    libvlc_video_set_key_input(m_player.get(), false);
    for (const libvlc_event_e type : kWatchedEvents)
        libvlc_event_attach(libvlc_media_player_event_manager(m_player.get()), type, postStateChange, this);
}

eVideoPanel::~eVideoPanel()
{
    if (!m_player)
        return;
    for (const libvlc_event_e type : kWatchedEvents)
        libvlc_event_detach(libvlc_media_player_event_manager(m_player.get()), type, postStateChange, this);
}

void eVideoPanel::open(const wxString& uri, int position)
{
    close();
    const std::uint32_t window = m_player ? nativeWindowId(*this) : 0;
    const eVlcMedia media(window ? libvlc_media_new_location(m_instance.get(), uri.utf8_str()) : nullptr);
    if (!media)
        return;
    libvlc_media_add_option(media.get(), ":file-caching=5000");
    if (!m_withSound)
        libvlc_media_add_option(media.get(), ":no-audio");
    if (!m_playing)
        libvlc_media_add_option(media.get(), ":start-paused");

    m_uri = uri;
    m_endReported = false;
    libvlc_media_player_set_xwindow(m_player.get(), window);
    libvlc_media_player_set_media(m_player.get(), media.get());
    libvlc_media_player_play(m_player.get());
    libvlc_media_player_set_time(m_player.get(), position);
    if (!m_playing)
        m_heldPosition = position;
}

void eVideoPanel::close()
{
    m_heldPosition.reset();
    if (std::exchange(m_uri, {}).empty())
        return;
    libvlc_media_player_stop(m_player.get());
    Refresh();
}

void eVideoPanel::seek(int position)
{
    if (m_uri.empty())
        return;
    // A player that has reached the end takes no more orders.
    if (libvlc_media_player_get_state(m_player.get()) >= libvlc_Stopped)
        return open(wxString(m_uri), position);
    libvlc_media_player_set_time(m_player.get(), position);
    if (!m_playing)
        m_heldPosition = position;
}

void eVideoPanel::setPlaying(bool playing)
{
    if (std::exchange(m_playing, playing) == playing)
        return;
    if (playing)
        m_heldPosition.reset();
    CallAfter(&eVideoPanel::onStateChange);
}

void eVideoPanel::nextFrame()
{
    if (m_uri.empty())
        return;
    libvlc_media_player_next_frame(m_player.get());
    if (const double rate = framesPerSecond(); m_heldPosition && rate > 0)
        *m_heldPosition += 1000 / rate;
}

int eVideoPanel::position() const
{
    if (m_heldPosition)
        return roundToInt(*m_heldPosition);
    return m_uri.empty() ? 0 : clampToInt(libvlc_media_player_get_time(m_player.get()));
}

double eVideoPanel::framesPerSecond() const
{
    const eVlcMedia media(m_uri.empty() ? nullptr : libvlc_media_player_get_media(m_player.get()));
    if (!media)
        return 0;
    libvlc_media_track_t** tracks = nullptr;
    const unsigned count = libvlc_media_tracks_get(media.get(), &tracks);
    double rate = 0;
    for (const libvlc_media_track_t* track : std::span(tracks, count)) {
        if (rate == 0 && track->i_type == libvlc_track_video && track->video->i_frame_rate_den > 0)
            rate = static_cast<double>(track->video->i_frame_rate_num) / track->video->i_frame_rate_den;
    }
    libvlc_media_tracks_release(tracks, count);
    return rate;
}

void eVideoPanel::postStateChange(const libvlc_event_t*, void* panel)
{
    static_cast<eVideoPanel*>(panel)->CallAfter(&eVideoPanel::onStateChange);
}

/// Goes by the present state, not by the event, which may be of a file that has been replaced since. A player can be
/// paused only once it has opened its file.
void eVideoPanel::onStateChange()
{
    if (m_uri.empty())
        return;
    const libvlc_state_t state = libvlc_media_player_get_state(m_player.get());
    if (state == (m_playing ? libvlc_Paused : libvlc_Playing))
        libvlc_media_player_set_pause(m_player.get(), !m_playing);
    if (state == libvlc_Ended && m_playing && !std::exchange(m_endReported, true) && onEndReached)
        onEndReached();
}

void eVideoPanel::onPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    if (m_player)
        return;
    dc.SetTextForeground(*wxWHITE);
    dc.DrawLabel("The video library (libvlc) could not be started.\nVideos cannot be shown.", GetClientRect(),
                 wxALIGN_CENTRE);
}

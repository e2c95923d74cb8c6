#include "UI/Video/VideoPanel.h"

#include "UI/Theme/NativeWindow.h"

#include <vlc/vlc.h>
#include <wx/dcclient.h>

#include <array>
#include <cstdio>
#include <string_view>

namespace {

constexpr libvlc_event_e kWatchedEvents[] = {libvlc_MediaPlayerBuffering, libvlc_MediaPlayerEndReached};
constexpr float kBufferFull = 100;

/// The plain X11 output draws into the window handed over without OpenGL, whose drawing under a slow or checked
/// build stops after its first picture; decoding stays on the processor, as the thumbnails' does.
constexpr std::initializer_list<const char*> kOutputOptions{"--vout", "xcb_x11", "--avcodec-hw", "none"};

/// A paused player never fills its buffer where less than this is left of the file, so it is kept short.
constexpr const char* kCacheOption = ":file-caching=300";

/// A seek that has waited so long for the one before gets a freshly opened file.
constexpr int kPatienceMs = 1000;

/// A paused picture may be lost when the window changes its size or a seek overtakes another. It is fetched again
/// after this time.
constexpr int kSettleMs = 300;

/// A seek behind the last frame shows nothing, and the sound may outlast the pictures a little.
constexpr int kEndMarginMs = 80;

/// Exactly between two frames the library shows the earlier.
constexpr int kIntoFrameMs = 1;

/// A seek that the library orders while its clock is being reset shows no picture, and a paused player then keeps the
/// one before, whatever it is told next. The library says so only in its log.
constexpr std::string_view kLostClock = "no reference clock";

}  // namespace

eVideoPanel::eVideoPanel(wxWindow* parent, bool withSound)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE, "panel"),
      m_withSound(withSound), m_instance(startVlc(kOutputOptions)),
      m_player(m_instance ? libvlc_media_player_new(m_instance.get()) : nullptr)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize({1, 1});
    Bind(wxEVT_PAINT, &eVideoPanel::onPaint, this);
    m_patience.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { reopen(); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent&) { m_settling.StartOnce(kSettleMs); });
    m_settling.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (m_playing)
            return;
        // Where the library has not yet been told the seek, as it fills its buffer more slowly than this on a busy
        // machine, the picture is fetched again that long after it has been.
        if (m_file.isSeekOwed)
            m_file.isFetchOwed = true;
        else
            orderSeek(position());
    });
    if (!m_player)
        return;
    libvlc_log_set(m_instance.get(), watchLibraryLog, this);
    libvlc_video_set_mouse_input(m_player.get(), false);
    libvlc_video_set_key_input(m_player.get(), false);
    for (const libvlc_event_e type : kWatchedEvents)
        libvlc_event_attach(libvlc_media_player_event_manager(m_player.get()), type, postLibraryEvent, this);
}

eVideoPanel::~eVideoPanel()
{
    if (!m_player)
        return;
    libvlc_log_unset(m_instance.get());
    for (const libvlc_event_e type : kWatchedEvents)
        libvlc_event_detach(libvlc_media_player_event_manager(m_player.get()), type, postLibraryEvent, this);
}

void eVideoPanel::open(const wxString& uri, int position)
{
    const std::uint32_t window = m_player ? nativeWindowId(*this) : 0;
    const eVlcMedia media(window ? libvlc_media_new_location(m_instance.get(), uri.utf8_str()) : nullptr);
    if (!media)
        return close();
    libvlc_media_add_option(media.get(), kCacheOption);
    if (!m_withSound)
        libvlc_media_add_option(media.get(), ":no-audio");

    // Without a stop, the old picture stays until the new one comes.
    libvlc_media_player_set_xwindow(m_player.get(), window);
    libvlc_media_player_set_media(m_player.get(), media.get());
    m_patience.Stop();
    if (std::exchange(m_uri, uri) != uri)
        m_framesPerSecond = 0;
    m_file = {
        .position = position, .isPositionExact = !m_playing, .isSeekOwed = !m_playing, .isFetchedAgain = !m_playing};
    m_mayRecover = true;
    m_buffering = true;
    libvlc_media_player_play(m_player.get());
    libvlc_media_player_set_time(m_player.get(), libvlc_time_t{position} + kIntoFrameMs);
}

void eVideoPanel::close()
{
    m_patience.Stop();
    if (std::exchange(m_uri, {}).empty())
        return;
    libvlc_media_player_stop(m_player.get());
    Refresh();
}

void eVideoPanel::seek(int position)
{
    m_mayRecover = true;
    m_settling.StartOnce(kSettleMs);
    orderSeek(position);
}

void eVideoPanel::showAgain()
{
    if (!m_playing && !m_uri.empty())
        seek(m_file.isPositionExact ? m_file.position : position());
}

void eVideoPanel::orderSeek(int position)
{
    if (m_uri.empty())
        return;
    m_file.position = position;
    m_file.isPositionExact = m_file.isSeekOwed = true;
    if (libvlc_media_player_get_state(m_player.get()) >= libvlc_Stopped)
        return reopen();
    if (m_file.hasStarted && !m_patience.IsRunning())
        m_patience.StartOnce(kPatienceMs);
    passOnOrders();
}

/// A reopened file does not fetch its picture again: one that runs to its end before it pauses would be reopened for
/// ever.
void eVideoPanel::reopen()
{
    open(wxString(m_uri), m_file.position);
    m_file.isFetchedAgain = false;
}

void eVideoPanel::setPlaying(bool playing)
{
    if (std::exchange(m_playing, playing) == playing || m_uri.empty())
        return;

    // Resumed after a paused seek, the library would skip what it has buffered.
    if (playing && m_file.isPositionExact)
        seek(m_file.position);
    else
        CallAfter(&eVideoPanel::onLibraryEvent);
}

bool eVideoPanel::isSettled() const
{
    return m_uri.empty() || (!m_playing && !m_file.isSeekOwed && !m_settling.IsRunning() && !m_patience.IsRunning());
}

int eVideoPanel::position() const
{
    if (m_uri.empty() || m_file.isPositionExact || m_buffering)
        return m_file.position;
    return clampToInt(libvlc_media_player_get_time(m_player.get()));
}

double eVideoPanel::readFrameRate() const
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

void eVideoPanel::postLibraryEvent(const libvlc_event_t* event, void* owner)
{
    auto& panel = *static_cast<eVideoPanel*>(owner);
    if (event->type == libvlc_MediaPlayerBuffering) {
        const bool buffering = event->u.media_player_buffering.new_cache < kBufferFull;
        panel.m_buffering = buffering;
        if (buffering)
            return;
    }
    panel.CallAfter(&eVideoPanel::onLibraryEvent);
}

void eVideoPanel::watchLibraryLog(void* owner, int level, const libvlc_log_t*, const char* format, va_list arguments)
{
    if (level < LIBVLC_WARNING)
        return;
    std::array<char, 256> text{};
    std::vsnprintf(text.data(), text.size(), format, arguments);
    if (std::string_view(text.data()).find(kLostClock) != std::string_view::npos)
        static_cast<eVideoPanel*>(owner)->CallAfter(&eVideoPanel::onPictureLost);
}

/// Only a file opened afresh shows a picture again. Once, lest a file that always loses it be opened for ever.
void eVideoPanel::onPictureLost()
{
    if (m_playing || m_uri.empty() || !std::exchange(m_mayRecover, false))
        return;
    reopen();
    m_mayRecover = false;
}

/// Goes by the present state, not by the event, which may be of a file that has been replaced since.
void eVideoPanel::onLibraryEvent()
{
    if (m_uri.empty())
        return;
    if (libvlc_media_player_get_state(m_player.get()) != libvlc_Ended)
        passOnOrders();
    else if (m_playing && !m_patience.IsRunning() && !std::exchange(m_file.isEndReported, true) && onEndReached)
        onEndReached();
}

/// The library cannot pause a file that it is still opening, and loses the picture of a seek that comes while it
/// buffers. A file paused as it opens may still show a frame or two past its position, and its seek may then keep
/// the frame after the one asked for: the picture is fetched again once the pause has settled.
void eVideoPanel::passOnOrders()
{
    if (m_buffering)
        return;
    if (!std::exchange(m_file.hasStarted, true))
        m_framesPerSecond = readFrameRate();
    if (std::exchange(m_file.isRunning, m_playing) != m_playing) {
        libvlc_media_player_set_pause(m_player.get(), !m_playing);
        if (!m_playing && std::exchange(m_file.isFetchedAgain, false))
            m_settling.StartOnce(kSettleMs);
    }
    if (std::exchange(m_file.isSeekOwed, false)) {
        m_patience.Stop();
        m_buffering = true;
        const libvlc_time_t last = libvlc_media_player_get_length(m_player.get()) - kEndMarginMs;
        const libvlc_time_t wanted = m_file.position + kIntoFrameMs;
        libvlc_media_player_set_time(m_player.get(), last > 0 ? std::min(wanted, last) : wanted);
        if (std::exchange(m_file.isFetchOwed, false) && !m_playing)
            m_settling.StartOnce(kSettleMs);
    }
    if (m_playing)
        m_file.isPositionExact = false;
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

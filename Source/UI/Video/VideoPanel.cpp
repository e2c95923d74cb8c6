#include "UI/Video/VideoPanel.h"

#include "UI/Theme/NativeWindow.h"

#include <vlc/vlc.h>
#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/filefn.h>
#include <wx/filesys.h>

namespace {

constexpr libvlc_event_e kWatchedEvents[] = {libvlc_MediaPlayerBuffering, libvlc_MediaPlayerEndReached};
constexpr float kBufferFull = 100;

/// The plain X11 output draws into the window handed over without OpenGL, whose drawing under a slow or checked
/// build stops after its first picture; decoding stays on the processor, as the thumbnails' does.
constexpr std::initializer_list<const char*> kOutputOptions{"--vout", "xcb_x11", "--avcodec-hw", "none"};

constexpr const char* kCacheOption = ":file-caching=300";

/// A seek that has waited so long for the one before gets a freshly opened file.
constexpr int kPatienceMs = 1000;

/// A seek behind the last frame shows nothing, and the sound may outlast the pictures a little.
constexpr int kEndMarginMs = 80;

/// Exactly between two frames the library shows the earlier.
constexpr int kIntoFrameMs = 1;

constexpr int kNoteMargin = 6;

/// Minutes, seconds and ms into the file.
wxString fileTimeText(int ms)
{
    return wxString::Format("%d:%02d.%03d", ms / 60'000, ms / 1000 % 60, ms % 1000);
}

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
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        if (!m_uri.empty() && !m_playing)
            askForStill();
    });
    // The worker's thread only queues the call; the queue goes with the window.
    m_stills = std::make_unique<eStillWorker>(makeStillPicture, [this] { CallAfter(&eVideoPanel::onStillReady); });
    m_opener = std::make_unique<eOpener>(
        [](const wxString& path,
           const eOpener::eOvertaken& overtaken) -> std::optional<std::shared_ptr<eFrameDecoder>> {
            auto decoder = std::make_shared<eFrameDecoder>(path, overtaken);
            if (overtaken())
                return std::nullopt;
            return decoder;
        },
        [this] { CallAfter(&eVideoPanel::onFileOpened); });
    if (!m_player)
        return;
    libvlc_video_set_mouse_input(m_player.get(), false);
    libvlc_video_set_key_input(m_player.get(), false);
    for (const libvlc_event_e type : kWatchedEvents)
        libvlc_event_attach(libvlc_media_player_event_manager(m_player.get()), type, postLibraryEvent, this);
}

eVideoPanel::~eVideoPanel()
{
    // Before anything that a picture being made could need, and before the window that it would be handed to.
    m_opener.reset();
    m_stills.reset();
    if (!m_player)
        return;
    for (const libvlc_event_e type : kWatchedEvents)
        libvlc_event_detach(libvlc_media_player_event_manager(m_player.get()), type, postLibraryEvent, this);
}

void eVideoPanel::open(const wxString& uri, int position)
{
    if (!m_player)
        return;
    const bool isAnother = std::exchange(m_uri, uri) != uri || (!m_decoder && !m_isOpening);
    m_file = {.position = position, .isPositionExact = true};
    if (!isAnother) {
        if (!m_isOpening)
            onFileOpened();
        return;
    }
    m_patience.Stop();
    m_stills->forget();
    stopLibrary();
    m_decoder.reset();
    m_framesPerSecond = 0;
    // Painted on until the new file's picture is there, but what it told of its own file is not of the new one.
    m_shown.decoder = nullptr;
    m_shown.isPastPictures = false;
    m_unplayable.clear();
    m_isOpening = true;
    m_opener->ask(wxFileSystem::URLToFileName(uri).GetFullPath());
}

void eVideoPanel::onFileOpened()
{
    if (m_isOpening) {
        std::optional<std::shared_ptr<eFrameDecoder>> opened = m_opener->take();
        if (!opened)
            return;
        m_isOpening = false;
        m_decoder = std::move(*opened);
        m_framesPerSecond = m_decoder->framesPerSecond();
    }
    if (m_playing)
        startLibrary(m_file.position);
    else
        showStill();
}

/// From the position on, in a window of the library's own that covers this one.
void eVideoPanel::startLibrary(int position)
{
    // What cannot be decoded cannot be played either: the panel names the file instead. The library opens the file
    // anew, which it cannot once the file is gone, while the decoder goes on reading the file that it holds open.
    if (!m_decoder || !m_decoder->isOpen())
        return Refresh();
    if (!wxFileExists(wxFileSystem::URLToFileName(m_uri).GetFullPath())) {
        m_unplayable = " is not there any more: it cannot be played";
        return Refresh();
    }
    const std::uint32_t window = nativeWindowId(*this);
    const eVlcMedia media(window ? libvlc_media_new_location(m_instance.get(), m_uri.utf8_str()) : nullptr);
    if (!media)
        return;
    libvlc_media_add_option(media.get(), kCacheOption);
    if (!m_withSound)
        libvlc_media_add_option(media.get(), ":no-audio");

    libvlc_media_player_set_xwindow(m_player.get(), window);
    libvlc_media_player_set_media(m_player.get(), media.get());
    m_patience.Stop();
    m_stills->forget();
    m_file = {.position = position};
    m_buffering = true;
    libvlc_media_player_play(m_player.get());
    libvlc_media_player_set_time(m_player.get(), libvlc_time_t{position} + m_decoder->firstFrameTime() + kIntoFrameMs);
}

/// The library's own window goes with its file, and the still is painted in its place.
void eVideoPanel::showStill()
{
    m_patience.Stop();
    stopLibrary();
    askForStill();
}

void eVideoPanel::stopLibrary()
{
    const libvlc_state_t state = libvlc_media_player_get_state(m_player.get());
    if (state != libvlc_NothingSpecial && state != libvlc_Stopped)
        libvlc_media_player_stop(m_player.get());
}

void eVideoPanel::askForStill()
{
    if (m_isOpening)
        return;
    if (!m_decoder || !m_decoder->isOpen()) {
        m_stills->forget();
        return showPicture({});
    }
    const wxSize area = GetClientSize();
    if (m_stills->isBusy() || !m_shown.holds(m_decoder.get(), m_file.position) || m_shown.area != area)
        m_stills->ask({.decoder = m_decoder, .position = m_file.position, .area = area});
}

void eVideoPanel::onStillReady()
{
    std::optional<eStillPicture> still = m_stills->take();
    if (still && !m_playing)
        showPicture(std::move(*still));
}

void eVideoPanel::showPicture(eStillPicture still)
{
    const bool isSame = still.decoder == m_shown.decoder && still.frameTime == m_shown.frameTime &&
                        still.area == m_shown.area && still.isPastPictures == m_shown.isPastPictures &&
                        still.picture.IsOk() && m_shownPicture.IsOk();
    if (!isSame) {
        m_shownPicture = still.picture.IsOk() ? wxBitmap(still.picture) : wxNullBitmap;
        Refresh();
    }
    still.picture = {};
    m_shown = std::move(still);
}

std::optional<int> eVideoPanel::nextFramePosition() const
{
    if (m_playing)
        return std::nullopt;
    return m_shown.nextFrameAfter(m_decoder.get(), m_file.position, m_framesPerSecond);
}

void eVideoPanel::close()
{
    m_patience.Stop();
    m_opener->forget();
    m_isOpening = false;
    m_unplayable.clear();
    m_stills->forget();
    m_decoder.reset();
    m_shown = {};
    m_shownPicture = wxNullBitmap;
    if (std::exchange(m_uri, {}).empty())
        return;
    libvlc_media_player_stop(m_player.get());
    Refresh();
}

void eVideoPanel::seek(int position)
{
    if (m_uri.empty())
        return;
    if (!m_playing || m_isOpening) {
        m_file.position = position;
        m_file.isPositionExact = true;
        return m_isOpening ? void() : showStill();
    }
    orderSeek(position);
}

void eVideoPanel::showAgain()
{
    if (!m_playing)
        Refresh();
}

void eVideoPanel::orderSeek(int position)
{
    m_file.position = position;
    m_file.isPositionExact = m_file.isSeekOwed = true;
    if (libvlc_media_player_get_state(m_player.get()) >= libvlc_Stopped)
        return reopen();
    if (m_file.hasStarted && !m_patience.IsRunning())
        m_patience.StartOnce(kPatienceMs);
    passOnOrders();
}

void eVideoPanel::reopen()
{
    if (m_playing && !m_uri.empty())
        startLibrary(m_file.position);
}

void eVideoPanel::setPlaying(bool playing)
{
    if (std::exchange(m_playing, playing) == playing || m_uri.empty() || m_isOpening)
        return;
    if (playing)
        return startLibrary(m_file.position);

    // Stopped where it played to, which only the library's coarse clock knows: the caller puts it where it belongs.
    m_file.position = position();
    m_file.isPositionExact = true;
    showStill();
}

bool eVideoPanel::isSettled() const
{
    return m_uri.empty() || (!m_playing && !m_isOpening && !m_stills->isBusy());
}

int eVideoPanel::position() const
{
    if (m_uri.empty() || m_file.isPositionExact || m_buffering || !m_decoder)
        return m_file.position;
    return clampToInt(libvlc_media_player_get_time(m_player.get()) - m_decoder->firstFrameTime());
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

/// Goes by the present state, not by the event, which may be of a file that has been replaced since.
void eVideoPanel::onLibraryEvent()
{
    if (m_uri.empty() || !m_playing || m_isOpening)
        return;
    if (libvlc_media_player_get_state(m_player.get()) != libvlc_Ended)
        passOnOrders();
    else if (!m_patience.IsRunning() && !std::exchange(m_file.isEndReported, true) && onEndReached)
        onEndReached();
}

/// The library loses the picture of a seek that comes while it buffers.
void eVideoPanel::passOnOrders()
{
    if (m_buffering)
        return;
    m_file.hasStarted = true;
    if (std::exchange(m_file.isSeekOwed, false)) {
        m_patience.Stop();
        m_buffering = true;
        const libvlc_time_t first = m_decoder ? m_decoder->firstFrameTime() : 0;
        const libvlc_time_t last = libvlc_media_player_get_length(m_player.get()) - kEndMarginMs;
        const libvlc_time_t wanted = m_file.position + first + kIntoFrameMs;
        libvlc_media_player_set_time(m_player.get(), last > 0 ? std::min(wanted, last) : wanted);
    }
    m_file.isPositionExact = false;
}

void eVideoPanel::onPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    if (!m_player) {
        dc.SetTextForeground(*wxWHITE);
        dc.DrawLabel("The video library (libvlc) could not be started.\nVideos cannot be shown.", GetClientRect(),
                     wxALIGN_CENTRE);
        return;
    }
    if (m_decoder && !m_decoder->isOpen()) {
        dc.SetTextForeground(*wxWHITE);
        dc.DrawLabel(wxFileSystem::URLToFileName(m_uri).GetFullName() + " cannot be read: it is not there any more, or "
                                                                        "not a video.",
                     GetClientRect(), wxALIGN_CENTRE);
        return;
    }
    // The library's own window shows a playing file; one that it cannot play shows its still, and why.
    if ((m_playing && m_unplayable.empty()) || !m_shownPicture.IsOk())
        return;
    // In the middle, scaled for the panel's size already; after a resize, as it was until the new size's comes.
    const wxSize area = GetClientSize();
    const wxSize size = m_shownPicture.GetSize();
    dc.DrawBitmap(m_shownPicture, (area.x - size.x) / 2, (area.y - size.y) / 2);
    if (const wxString said = note(); !said.empty())
        paintNote(dc, said);
}

wxString eVideoPanel::note() const
{
    const wxString name = wxFileSystem::URLToFileName(m_uri).GetFullName();
    if (!m_unplayable.empty())
        return name + m_unplayable;
    if (m_shown.isPastPictures && m_shown.frameTime)
        return name + " is cut short: it holds no pictures after " + fileTimeText(*m_shown.frameTime);
    return {};
}

/// Over the foot of the picture.
void eVideoPanel::paintNote(wxDC& dc, const wxString& note) const
{
    dc.SetFont(GetFont());
    const wxString shown = wxControl::Ellipsize(note, dc, wxELLIPSIZE_MIDDLE, GetClientSize().x - 2 * kNoteMargin);
    const wxSize text = dc.GetTextExtent(shown);
    const wxRect band(0, GetClientSize().y - text.y - 2 * kNoteMargin, GetClientSize().x, text.y + 2 * kNoteMargin);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(band);
    dc.SetTextForeground(*wxWHITE);
    dc.SetTextBackground(*wxBLACK);
    dc.DrawLabel(shown, band.Deflate(kNoteMargin, kNoteMargin), wxALIGN_CENTRE);
}

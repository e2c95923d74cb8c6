#include "UI/Video/VideoLibrary.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
#include "Platform/Paths.h"

#include <cstdlib>

#include <vlc/vlc.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace {

constexpr int kPollMs = 5;
constexpr int kParseLimitMs = 10'000;
/// A video that plays shows its first picture within a second; a machine that other work keeps busy may take several,
/// and a file that cannot play ends its playing at once, so the limits are generous.
constexpr int kPictureLimitMs = 10'000;

/// Each waits half a second for a picture, which a busy machine may not deliver.
constexpr int kSnapshotAttempts = 16;

/// Enough for the timeline at any scale.
constexpr unsigned kThumbnailHeight = 240;

void pollUntil(int limitMs, const std::function<bool()>& done)
{
    for (int waited = 0; waited < limitMs && !done(); waited += kPollMs)
        wxMilliSleep(kPollMs);
}

int readDuration(libvlc_media_t* media)
{
    if (libvlc_media_parse_with_options(media, libvlc_media_parse_local, kParseLimitMs) != 0)
        return 0;
    pollUntil(kParseLimitMs, [&] { return libvlc_media_get_parsed_status(media) != 0; });
    return clampToInt(libvlc_media_get_duration(media));
}

/// The library hands a snapshot over only as a file.
eThumbnail takeSnapshot(libvlc_media_player_t* player)
{
    std::string folder = toUtf8(joinPath(wxFileName::GetTempDir(), "tracemill-XXXXXX"));
    if (!mkdtemp(folder.data()))
        return {};
    const std::string path = folder + "/thumbnail.png";
    libvlc_video_take_snapshot(player, 0, path.c_str(), 0, kThumbnailHeight);
    std::optional<eBytes> picture = tryReadWholeFile(fromUtf8(path));
    wxFileName::Rmdir(fromUtf8(folder), wxPATH_RMDIR_RECURSIVE);
    return picture ? std::make_shared<const eBytes>(std::move(*picture)) : nullptr;
}

/// After parsing: a file of sound alone would play on without ever showing a picture. A file whose tracks the parsing
/// did not learn may still show one.
bool mayShowAPicture(libvlc_media_t* media)
{
    libvlc_media_track_t** tracks = nullptr;
    const unsigned count = libvlc_media_tracks_get(media, &tracks);
    bool found = count == 0;
    for (unsigned track = 0; track < count; ++track)
        found = found || tracks[track]->i_type == libvlc_track_video;
    if (tracks)
        libvlc_media_tracks_release(tracks, count);
    return found;
}

eThumbnail takeThumbnail(libvlc_media_t* media)
{
    if (!mayShowAPicture(media))
        return {};
    for (const char* option : {":avcodec-hw=none", ":input-repeat=100"})
        libvlc_media_add_option(media, option);
    const eVlcMediaPlayer player(libvlc_media_player_new_from_media(media));
    if (!player || libvlc_media_player_play(player.get()) != 0)
        return {};
    pollUntil(kPictureLimitMs, [&] {
        return libvlc_media_player_has_vout(player.get()) ||
               libvlc_media_player_get_state(player.get()) >= libvlc_Stopped;
    });
    eThumbnail thumbnail;
    for (int attempt = 0; attempt < kSnapshotAttempts && !thumbnail; ++attempt)
        thumbnail = takeSnapshot(player.get());
    return thumbnail;
}

}  // namespace

void eVlcRelease::operator()(libvlc_instance_t* instance) const
{
    libvlc_release(instance);
}

void eVlcRelease::operator()(libvlc_media_t* media) const
{
    libvlc_media_release(media);
}

void eVlcRelease::operator()(libvlc_media_player_t* player) const
{
    libvlc_media_player_stop(player);
    libvlc_media_player_release(player);
}

eVlcInstance startVlc(std::initializer_list<const char*> options)
{
    std::vector<const char*> arguments{"--quiet", "--no-osd", "--no-snapshot-preview", "--no-sub-autodetect-file"};
    arguments.insert(arguments.end(), options);
    return eVlcInstance(libvlc_new(static_cast<int>(arguments.size()), arguments.data()));
}

eVideoFacts probeVideo(const wxString& uri)
{
    const eVlcInstance instance =
        startVlc({"--intf", "dummy", "--vout", "dummy", "--aout", "none", "--no-audio", "--no-drop-late-frames"});
    const eVlcMedia media(instance ? libvlc_media_new_location(instance.get(), uri.utf8_str()) : nullptr);
    const int duration = media ? readDuration(media.get()) : 0;
    return {duration, duration > 0 ? takeThumbnail(media.get()) : nullptr};
}

void initLibVlc()
{
    startVlc().reset();
    setVideoProbe(probeVideo);
}

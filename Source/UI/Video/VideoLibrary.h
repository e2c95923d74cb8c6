// The video library, libvlc: owning handles, and what it tells about a file.
#pragma once

#include "Engine/Video/VideoFile.h"

#include <initializer_list>

struct libvlc_instance_t;
struct libvlc_media_player_t;
struct libvlc_media_t;

struct eVlcRelease {
    void operator()(libvlc_instance_t* instance) const;
    void operator()(libvlc_media_t* media) const;

    /// Stops it first.
    void operator()(libvlc_media_player_t* player) const;
};

using eVlcInstance = std::unique_ptr<libvlc_instance_t, eVlcRelease>;
using eVlcMedia = std::unique_ptr<libvlc_media_t, eVlcRelease>;
using eVlcMediaPlayer = std::unique_ptr<libvlc_media_player_t, eVlcRelease>;

/// None when the library cannot start.
[[nodiscard]] eVlcInstance startVlc(std::initializer_list<const char*> options = {});

/// Duration and thumbnail, without sound or window. Every wait has a limit.
[[nodiscard]] eVideoFacts probeVideo(const wxString& uri);

/// Loads the library once, so that the first video opens sooner, and makes it the probe of the video files.
void initLibVlc();

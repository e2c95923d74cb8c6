// One video file with its place on the log's time line.
#pragma once

#include "Engine/Base/Saturate.h"
#include "Engine/Video/CameraTelemetry.h"

#include <functional>
#include <memory>

/// The bytes of a PNG file, shared by the copies of a record.
using eThumbnail = std::shared_ptr<const eBytes>;

/// What only the video library can tell about a file.
struct eVideoFacts {
    int duration = 0;  ///< ms; 0 or less for a file that cannot be read
    eThumbnail thumbnail;
};

/// The windows install the video library here. Without a probe no file can be read.
using eVideoProbe = std::function<eVideoFacts(const wxString& uri)>;
void setVideoProbe(eVideoProbe probe);

/// The "file:" address of the absolute path, percent-encoded.
[[nodiscard]] wxString videoUri(const wxString& path);

struct eVideoFile {
    /// Reads the file, which stands at `startMs`. One that cannot be read has no positive duration.
    eVideoFile(const wxString& filePath, int startMs);

    wxString uri;
    wxString path;
    int start = 0;  ///< ms on the log's time line
    int duration = 0;
    eThumbnail thumbnail;  ///< none when no picture could be taken
    eGpsStream telemetry;

    /// The first time that the file no longer holds.
    [[nodiscard]] int end() const { return clampToInt(std::int64_t{start} + duration); }
};

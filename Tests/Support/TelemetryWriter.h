// Writes the GPS telemetry track of an action camera into an MP4 file.
#pragma once

#include "Engine/Video/GpsPayload.h"

#include <functional>
#include <initializer_list>

#include <wx/string.h>

/// One entry of a payload, padded.
[[nodiscard]] eBytes telemetryEntry(std::string_view key, char type, std::size_t structureSize, eByteSpan data);
[[nodiscard]] eBytes nestedEntry(std::string_view key, std::initializer_list<eBytes> entries);

/// A device with a stream of another kind and, unless there are no fixes, a "GPS5" stream.
[[nodiscard]] eBytes gpsPayload(const std::vector<eCameraFix>& fixes);

struct eTelemetryTrack {
    std::vector<eBytes> payloads;
    int payloadMs = 1001;
    std::size_t payloadsPerChunk = 1;

    /// Unused bytes before the payloads, which take no room on the disk. With any, sizes and offsets have 64 bits.
    std::int64_t holeBytes = 0;
};

/// What a camera records at that rate; the last payload is short if the time ends within it.
[[nodiscard]] eTelemetryTrack recordTelemetry(double seconds, double hertz,
                                              const std::function<eCameraFix(double)>& fixAtSecond);

/// Adds the track to a video whose "moov" box comes last, or, where no file is, writes one with that track alone.
wxString writeTelemetry(const wxString& path, const eTelemetryTrack& track);

/// Metres a second of a drive that never repeats itself, between 10 and 60.
[[nodiscard]] double wanderingSpeed(double seconds);

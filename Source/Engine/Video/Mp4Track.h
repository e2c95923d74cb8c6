// Finds the payloads of the telemetry track in an MP4 file, without reading more of the file than their tables.
#pragma once

#include "Engine/Base/Bytes.h"

#include <cstdio>

struct eTrackPayload {
    std::int64_t offset = 0;  ///< in the file
    std::uint32_t size = 0;
    double startTime = 0;  ///< seconds from the start of the video
    double endTime = 0;
};

/// The samples of the first track with the handler "meta" and the format "gpmd", in order; none without such a track.
/// The list ends before the first sample that is not timed or does not lie in the file, and its sizes add up to no more
/// than the file's.
[[nodiscard]] std::vector<eTrackPayload> findTelemetryPayloads(std::FILE* file);

/// Nothing unless all the bytes can be read.
[[nodiscard]] eBytes readBytesAt(std::FILE* file, std::int64_t offset, std::size_t count);

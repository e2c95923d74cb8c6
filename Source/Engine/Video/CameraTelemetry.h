// The GPS track that an action camera records into its MP4 file, and the series that are made of it.
#pragma once

#include "Engine/Video/GpsPayload.h"

#include <wx/string.h>

/// The samples at the camera's own rate, evenly spaced.
struct eGpsStream {
    double sampleRate = 0;  ///< Hz; 0 without usable telemetry
    double startTime = 0;   ///< of the first sample, in seconds from the start of the video
    std::vector<eCameraFix> fixes;
};

/// Never fails: a file without telemetry, or with one that does not fit a video of that length, gives an empty stream.
/// Where the camera recorded no GPS, the last fix is repeated.
[[nodiscard]] eGpsStream readGpmfStream(const wxString& path, int durationMs);

enum class eCameraQuantity { Speed, Latitude, Longitude };

inline constexpr double kCameraChannelHz = 20;
inline constexpr double kKmhPerMetrePerSecond = 3.6;

struct eCameraSeries {
    double sampleRate = 0;  ///< the camera's own
    double startTime = 0;
    std::vector<double> values;  ///< km/h or degrees; at `kCameraChannelHz`, or at `sampleRate` if that is higher
};

[[nodiscard]] eCameraSeries readCameraTelemetry(const eGpsStream& stream, eCameraQuantity quantity);

/// Linear interpolation, to any rate; the last value holds. Both rates are positive.
[[nodiscard]] std::vector<double> resampleToRate(const std::vector<double>& values, double sourceRate,
                                                 double targetRate);

// Reads the GPS samples of one payload of a camera's telemetry track.
//
// A payload is a run of entries: a key of four letters, a type, the size of a structure, the number of structures, and
// these, padded to four bytes. An entry of type 0 holds further entries.
#pragma once

#include "Engine/Base/Bytes.h"

/// One sample of a "GPS5" stream, as far as the program uses it.
struct eCameraFix {
    double latitude = 0;  ///< degrees
    double longitude = 0;
    double speed = 0;  ///< over the ground, m/s
};

/// The scaled samples of every sound "GPS5" stream in the payload. Anything else is skipped.
[[nodiscard]] std::vector<eCameraFix> readPayloadFixes(eByteSpan payload);

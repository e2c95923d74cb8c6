// The shifts at which the camera's speed fits the log's best.
#pragma once

#include "Engine/Video/SpeedCorrelation.h"

#include <wx/string.h>

class eProgress;

struct eSyncCandidate {
    int lag = 0;  ///< in camera samples: log sample i belongs to camera sample i + lag
    double correlation = 0;
    int score = 0;        ///< the sum of the distances from each speed peak of the log to the camera's nearest
    double offsetMs = 0;  ///< the log time of the video's first frame
    wxString path;        ///< of the video

    bool operator==(const eSyncCandidate&) const = default;
};

/// Best first and at least 500 samples apart, with lag, correlation and score set. The progress runs to 100.
[[nodiscard]] std::vector<eSyncCandidate> findSyncCandidates(const eSpeedSeries& speeds, std::size_t maximum,
                                                             eProgress& progress);

/// Like "-01:23.456".
[[nodiscard]] wxString offsetText(const eSyncCandidate& candidate);

/// Like "99.5%".
[[nodiscard]] wxString correlationText(const eSyncCandidate& candidate);

/// From "Excellent" to "No Correlation".
[[nodiscard]] wxString qualityText(const eSyncCandidate& candidate);

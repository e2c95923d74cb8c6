// Video files and logs for the tests of the videos, without the video library.
#pragma once

#include "Engine/Video/SyncCandidates.h"
#include "Support/TelemetryWriter.h"

/// Adds a file of the sandbox to `theVideoFiles` as if it were a video of that length. It need not exist.
void addPretendedVideo(std::string_view name, int durationMs, bool autoSync = false);

/// Declares "gps.speed" and loads a log in which the car drives at `wanderingSpeed`.
void addWanderingLog(int seconds);

/// What a camera in that car records from one second of the log to another.
[[nodiscard]] eTelemetryTrack filmWanderingCar(double fromSecond, double toSecond, double hertz = 18.18);

/// The synchronisation's search as its definition reads, every lag summed pair by pair.
[[nodiscard]] std::vector<eSyncCandidate> findCandidatesByDirectSum(const eSpeedSeries& speeds);

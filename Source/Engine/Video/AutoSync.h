// Places the videos on the log's time line by comparing the camera's GPS speed with the logged speed.
#pragma once

#include "Engine/Video/SyncCandidates.h"

/// At most ten candidates for a file of `theVideoFiles`, best first; the videos have moved to the first. None, and
/// nothing moved, when the file or the log does not serve: the user is told if it is the file.
std::vector<eSyncCandidate> autoSyncVideo(int fileIndex);

/// Synchronises the first file, provided that there is one, a log is loaded and the general option is on.
void autoSyncIfWanted();

/// Moves the videos so that the candidate's file starts at its offset. Does nothing once that file is gone.
void applySyncCandidate(const eSyncCandidate& candidate);

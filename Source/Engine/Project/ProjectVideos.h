// Where the project and the opening of a log meet the videos.
#pragma once

#include "Engine/Project/ProjectFile.h"

/// These files, which exist, take the place of the present videos, without automatic synchronisation.
void openProjectVideos(const std::vector<eProjectVideo>& videos);

[[nodiscard]] std::vector<eProjectVideo> currentProjectVideos();

/// The user has opened a log: the players look for their place anew.
void placeVideosAfterLoad();

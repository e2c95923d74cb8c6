// Where the project and the opening of a log meet the videos.
#pragma once

#include "Engine/Project/ProjectFile.h"

/// Appends it without automatic synchronisation; the first one says where the videos start. False if it is unreadable.
[[nodiscard]] bool addProjectVideo(const eProjectVideo& video);

[[nodiscard]] std::vector<eProjectVideo> currentProjectVideos();

/// The user has opened a log: the players look for their place anew, and a first log synchronises the videos.
void placeVideosAfterLoad();

/// Logs were removed or exchanged. Their samples moved, but the videos stay, and so must the camera channels.
void placeVideosAfterReorder();

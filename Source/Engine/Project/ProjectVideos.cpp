#include "Engine/Project/ProjectVideos.h"

namespace {

std::vector<eProjectVideo> theListedVideos;

}  // namespace

void openProjectVideos(const std::vector<eProjectVideo>& videos)
{
    theListedVideos = videos;
}

std::vector<eProjectVideo> currentProjectVideos()
{
    return theListedVideos;
}

void placeVideosAfterLoad() {}

#include "Engine/Project/ProjectVideos.h"

#include "Engine/Store/LogStore.h"
#include "Engine/Video/AutoSync.h"
#include "Engine/Video/VideoFileSet.h"

bool addProjectVideo(const eProjectVideo& video)
{
    if (!theVideoFiles.addFile(video.path, false))
        return false;
    if (theVideoFiles.count() == 1)
        theVideoFiles.layoutFrom(video.offset);
    return true;
}

std::vector<eProjectVideo> currentProjectVideos()
{
    std::vector<eProjectVideo> videos;
    for (const eVideoFile& file : theVideoFiles.files())
        videos.push_back({file.path, file.start});
    return videos;
}

void placeVideosAfterLoad()
{
    theVideoFiles.seekPending = true;
    if (theLogStore.fileCount() == 1)
        autoSyncIfWanted();
}

void placeVideosAfterReorder()
{
    if (!theVideoFiles.empty())
        theVideoFiles.layoutFrom(theVideoFiles.getStartTime());
}

#include "Engine/Video/VideoFileSet.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Channels/Ticks.h"
#include "Engine/Maths/AliasManager.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Video/AutoSync.h"

eVideoFileSet theVideoFiles;

namespace {

/// A week: beyond any offset that can be typed, and far from the limits of an int.
constexpr int kFurthestStart = 7 * 24 * 3600 * 1000;

template <typename Predicate>
int indexWhere(const std::vector<eVideoFile>& files, Predicate matches)
{
    const auto found = std::find_if(files.begin(), files.end(), matches);
    return found == files.end() ? kNoVideoFile : static_cast<int>(found - files.begin());
}

}  // namespace

bool eVideoFileSet::addFile(const wxString& path, bool autoSync)
{
    eVideoFile file(path, getEndTime());
    const bool isReadable = file.duration > 0;
    if (isReadable)
        m_files.push_back(std::move(file));
    layoutFrom(getStartTime());
    if (isReadable && autoSync && count() == 1)
        autoSyncIfWanted();
    return isReadable;
}

void eVideoFileSet::removeFile(int index)
{
    if (index < 0 || index >= count())
        return;
    const int start = getStartTime();
    m_files.erase(m_files.begin() + index);
    if (selectedFile >= index)
        selectedFile = selectedFile == index ? kNoVideoFile : selectedFile - 1;
    if (!empty())
        return layoutFrom(start);
    m_channels.remove();
    announceChange();
}

void eVideoFileSet::clear()
{
    m_files.clear();
    selectedFile = kNoVideoFile;
    currentTime = 0;
    m_channels.remove();
    announceChange();
}

void eVideoFileSet::swapWithNext(int index)
{
    if (index < 0 || index + 1 >= count())
        return;
    const int start = getStartTime();
    std::swap(m_files[index], m_files[index + 1]);
    if (selectedFile == index || selectedFile == index + 1)
        selectedFile = selectedFile == index ? index + 1 : index;
    layoutFrom(start);
}

void eVideoFileSet::layoutFrom(int start)
{
    int next = std::clamp(start, -kFurthestStart, kFurthestStart);
    for (eVideoFile& file : m_files) {
        file.start = next;
        next = file.end();
    }
    m_channels.refresh(m_files);
    announceChange();
}

void eVideoFileSet::placeFile(int index, double start)
{
    if (index >= 0 && index < count())
        layoutFrom(truncateToInt(start - m_files[index].start + getStartTime()));
}

int eVideoFileSet::startForMatch(int videoTime, int tick) const
{
    return clampToInt(std::int64_t{tick} * kMillisecondsPerTick - videoTime + getStartTime());
}

int eVideoFileSet::findFileAt(int time) const
{
    return indexWhere(m_files, [&](const eVideoFile& file) { return file.start <= time && time < file.end(); });
}

int eVideoFileSet::findFile(const wxString& path) const
{
    return indexWhere(m_files, [&](const eVideoFile& file) { return file.path == path; });
}

bool eVideoFileSet::followsLog() const
{
    return !manualSync && theLogStore.fileCount() > 0;
}

int eVideoFileSet::getCurrentTime() const
{
    if (!followsLog())
        return currentTime;
    return clampToInt(std::int64_t{theLogStore.shownCursorTick()} * kMillisecondsPerTick);
}

void eVideoFileSet::stepTime(int delta)
{
    currentTime = clampToInt(std::int64_t{getCurrentTime()} + delta);
}

void eVideoFileSet::refreshChannels()
{
    m_channels.refresh(m_files);
    theAliasManager.resolveAll();
}

void eVideoFileSet::announceChange()
{
    seekPending = true;
    theAliasManager.resolveAll();
    theBroadcast.send(eChange::ChannelReferences);
    theBroadcast.send(eChange::Store);
}

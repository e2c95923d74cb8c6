// The store's bookmarks, and the pairs that a lap comparison makes of them.
#include "Engine/Store/LogStore.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Revision.h"

namespace {

/// Whether `candidate` lies in the lap that `mark` names, at the place that `mark` has in its own lap.
bool isCounterpart(const eLogStore& store, const eBookmark& mark, const eLogLap& ownLap, const eBookmark& candidate)
{
    const int index = store.firstLapEndingAfter(candidate.start);
    if (!store.isLap(index))
        return false;
    const eLogLap& lap = store.laps[index];
    const int shift = lap.startTick - ownLap.startTick;
    return candidate.start - shift == mark.start && candidate.end - shift == mark.end &&
           store.lapNumberOfLap(index) == mark.compareLap && lap.fileIndex < store.fileCount() &&
           store.loadedFiles[lap.fileIndex].fileName() == mark.compareLogName;
}

void applyEdit(eBookmark& mark, const eBookmark& edited, int startShift, int endShift)
{
    mark.start += startShift;
    mark.end += endShift;
    mark.severity = edited.severity;
    mark.title = edited.title;
    mark.text = edited.text;
}

}  // namespace

std::vector<eBookmark>& eLogStore::editBookmarks()
{
    m_bookmarkRevision = newRevision();
    return m_bookmarks;
}

bool eLogStore::addBookmark(const eBookmark& bookmark, bool skipDuplicates)
{
    if (skipDuplicates && !bookmark.isUserBookmark() && hasUserBookmark(bookmark.start, bookmark.end))
        return false;
    editBookmarks().push_back(bookmark);
    return true;
}

bool eLogStore::hasUserBookmark(int start, int end) const
{
    return std::ranges::any_of(m_bookmarks, [&](const eBookmark& mark) {
        return mark.isUserBookmark() && mark.start == start && mark.end == end;
    });
}

void eLogStore::removeReportBookmarks(int report)
{
    if (report >= 0)
        std::erase_if(editBookmarks(), [report](const eBookmark& mark) { return mark.owner == report; });
    refreshBookmarkOverview();
}

void eLogStore::detachBookmarkFromReport(int index)
{
    if (index >= 0 && index < std::ssize(m_bookmarks))
        editBookmarks()[index].owner = eBookmark::kUserOwner;
    refreshBookmarkOverview();
}

int eLogStore::findPairedBookmark(int index) const
{
    const eBookmark& mark = m_bookmarks[index];
    const int lap = firstLapEndingAfter(mark.start);
    if (mark.compareLap == eBookmark::kNoCompareLap || !isLap(lap))
        return -1;
    for (int other = 0; other < std::ssize(m_bookmarks); ++other) {
        if (other != index && isCounterpart(*this, mark, laps[lap], m_bookmarks[other]))
            return other;
    }
    return -1;
}

void eLogStore::deleteBookmark(int index)
{
    const int pair = findPairedBookmark(index);
    std::vector<eBookmark>& bookmarks = editBookmarks();
    bookmarks.erase(bookmarks.begin() + std::max(index, pair));
    if (pair >= 0)
        bookmarks.erase(bookmarks.begin() + std::min(index, pair));
    refreshBookmarkOverview();
}

void eLogStore::moveBookmark(int index, const eBookmark& edited)
{
    const int pair = findPairedBookmark(index);
    std::vector<eBookmark>& bookmarks = editBookmarks();
    eBookmark& mark = bookmarks[index];
    const int startShift = edited.start - mark.start;
    const int endShift = edited.end - mark.end;
    if (pair >= 0)
        applyEdit(bookmarks[pair], edited, startShift, endShift);
    applyEdit(mark, edited, startShift, endShift);
    mark.owner = edited.owner;
    refreshBookmarkOverview();
}

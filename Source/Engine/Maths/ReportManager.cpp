#include "Engine/Maths/ReportManager.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Maths/DefinitionGroups.h"
#include "Engine/Maths/DefinitionList.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Store/LogStore.h"

eReportManager theReportManager;

namespace {

/// True when the report holds anywhere in the log.
bool replaceBookmarks(const eReport& report, int file)
{
    std::erase_if(theLogStore.editBookmarks(), [&](const eBookmark& bookmark) {
        return bookmark.owner == report.id && theLogStore.fileIndexAt(bookmark.start) == file;
    });
    const std::vector<eBookmark> found = report.evaluate(theLogStore.loadedFiles[file].span);
    for (const eBookmark& bookmark : found)
        theLogStore.addBookmark(bookmark, true);
    return !found.empty();
}

}  // namespace

int eReportManager::findReportIndex(int reportId) const
{
    return positionWith(m_reports, &eReport::id, reportId);
}

int eReportManager::findReport(const wxString& name) const
{
    return positionWith(m_reports, &eReport::name, name);
}

int eReportManager::addReport(eReport report)
{
    theMathManager.setModified();
    return insert(std::move(report));
}

int eReportManager::insert(eReport report)
{
    std::vector<bool> taken(kMaxReports);
    for (const eReport& other : m_reports)
        taken[other.id] = true;
    const int id = positionWhere(taken, std::logical_not());
    if (id >= 0) {
        report.id = id;
        m_reports.push_back(std::move(report));
    }
    return id;
}

void eReportManager::setReport(int reportIndex, const eReport& report)
{
    replaceDefinition(m_reports[reportIndex], report);
    theMathManager.setModified();
}

void eReportManager::removeReport(int reportIndex)
{
    const int reportId = m_reports[reportIndex].id;
    m_reports.erase(m_reports.begin() + reportIndex);
    theDefinitionGroups().forget(eMathKind::Report, reportId);
    theMathManager.setModified();
    theLogStore.removeReportBookmarks(reportId);
}

void eReportManager::removeUnlocked()
{
    for (int position = static_cast<int>(m_reports.size()) - 1; position >= 0; --position) {
        if (!m_reports[position].isLocked)
            removeReport(position);
    }
}

void eReportManager::runAll(bool showResults, int fileIndex)
{
    if (fileIndex >= 0 && fileIndex < theLogStore.fileCount())
        runOnFiles(showResults, fileIndex, fileIndex + 1);
}

void eReportManager::runAll(bool showResults)
{
    runOnFiles(showResults, 0, theLogStore.fileCount());
}

void eReportManager::runOnFiles(bool showResults, int firstFile, int endFile)
{
    wxString results;
    for (const eReport& report : m_reports) {
        bool found = false;
        for (int file = firstFile; file < endFile; ++file)
            found |= replaceBookmarks(report, file);
        if (found)
            results << (results.empty() ? "" : "\n") << "Report: " << report.name;
    }
    refreshBookmarkOverview();
    if (showResults && !results.empty())
        showMessageBox(results);
}

bool eReportManager::merge(const std::vector<eReport>& reports)
{
    return mergeByName(m_reports, reports, std::bind_front(&eReportManager::findReport, this),
                       std::bind_front(&eReportManager::insert, this));
}

#include "Engine/Laps/SideFile.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Xml.h"
#include "Engine/Laps/LapEditing.h"
#include "Engine/Laps/LapRefresh.h"
#include "Engine/Store/LogStore.h"

#include <wx/filename.h>

namespace {

constexpr int kCoordinateDecimals = 6;

/// The values of "lapType".
enum eRegionType { kLapRegion = 0, kOutLapRegion = 1, kInLapRegion = 2 };

void setTicks(wxXmlNode& node, int start, int end, const eLogFileSpan& log)
{
    setXmlIntAttribute(node, "start", start - log.startTick);
    setXmlIntAttribute(node, "end", end - log.startTick);
}

void writeBookmarks(wxXmlNode& list, const eLogFileSpan& log)
{
    for (const eBookmark& bookmark : theLogStore.bookmarks()) {
        if (!bookmark.isUserBookmark() || !log.holds(bookmark.start, bookmark.end))
            continue;
        wxXmlNode& node = addXmlChild(list, "bookmark");
        setTicks(node, bookmark.start, bookmark.end, log);
        setXmlIntAttribute(node, "severity", static_cast<int>(bookmark.severity));
        setXmlAttribute(node, "title", bookmark.title);
        setXmlIntAttribute(node, "compareLap", bookmark.compareLap);
        setXmlAttribute(node, "compareLogName", bookmark.compareLogName);
        addXmlText(node, bookmark.text);
    }
}

void writePoint(wxXmlNode& node, const std::array<double, 2>& point)
{
    setXmlAttribute(node, "x", formatFixed(point[0], kCoordinateDecimals, '.'));
    setXmlAttribute(node, "y", formatFixed(point[1], kCoordinateDecimals, '.'));
}

void writeSplit(wxXmlNode& split, int file)
{
    const eLoadedLogFile& log = theLogStore.loadedFiles[file];
    setXmlIntAttribute(split, "lapSource", static_cast<int>(log.lines ? eLapSource::StartLine : log.lapSource));
    if (log.lines) {
        if (log.lines->width != kDefaultLineWidth)
            setXmlIntAttribute(split, "lineWidth", log.lines->width);
        writePoint(addXmlChild(split, "mercatorStart"), log.lines->start);
        writePoint(addXmlChild(split, "mercatorEnd"), log.lines->finish);
    } else if (log.lapSource == eLapSource::Edited) {
        for (const eLogLap& lap : theLogStore.laps) {
            if (lap.fileIndex == file)
                setTicks(addXmlChild(split, "lap"), lap.startTick, lap.endTick, log.span);
        }
    }
}

void writeExclusions(wxXmlNode& list, int file)
{
    for (const eExcludedRange& range : theExcludedRanges.ranges()) {
        if (range.automatic || !theLapTable.span(file).holds(range.startTick, range.endTick))
            continue;
        const bool isLap = range.kind == eExclusionKind::Lap;
        const eRegionType otherType = range.kind == eExclusionKind::OutLap ? kOutLapRegion : kInLapRegion;
        wxXmlNode& node = addXmlChild(list, "region");
        setXmlIntAttribute(node, "lapType", isLap ? kLapRegion : otherType);
        setXmlIntAttribute(node, "index", isLap ? range.index - theLapTable.lapsBeforeFile(file) : 0);
    }
}

int readTick(const wxXmlNode* node, const char* name, const eLogFileSpan& log)
{
    return log.startTick + std::clamp(xmlIntAttribute(node, name, 0), 0, log.length());
}

eBookmark readBookmark(const wxXmlNode* node, const eLogFileSpan& log)
{
    const int severity = xmlIntAttribute(node, "severity", 0) & 0xFF;
    const int compareLap = xmlIntAttribute(node, "compareLap", eBookmark::kNoCompareLap);
    const wxString text = node->GetNodeContent();
    return {
        .start = readTick(node, "start", log),
        .end = readTick(node, "end", log),
        .title = xmlTextAttribute(node, "title"),
        .text = trimmed(text).empty() ? wxString() : text,
        .severity = static_cast<eSeverity>(severity <= static_cast<int>(eSeverity::Error) ? severity : 0),
        .compareLap = compareLap >= 0 ? compareLap : eBookmark::kNoCompareLap,
        .compareLogName = xmlTextAttribute(node, "compareLogName"),
    };
}

void readBookmarks(const wxXmlNode* list, int file)
{
    const eLoadedLogFile& log = theLogStore.loadedFiles[file];
    // The device's own bookmarks were saved with the user's, who may have changed or deleted them. One that runs past
    // the log's end was not, and stays.
    if (log.isPacketLog()) {
        std::erase_if(theLogStore.editBookmarks(),
                      [&](const eBookmark& bookmark) { return log.span.holds(bookmark.start, bookmark.end); });
    }
    for (const wxXmlNode* node : xmlChildren(list))
        theLogStore.editBookmarks().push_back(readBookmark(node, log.span));
}

std::optional<ePlanePoint> readPoint(const wxXmlNode* node)
{
    constexpr double kBeyondTheMap = 4294967295.0;
    const ePlanePoint point = {xmlDoubleAttribute(node, "x", kBeyondTheMap),
                               xmlDoubleAttribute(node, "y", kBeyondTheMap)};
    if (std::max(std::abs(point.x), std::abs(point.y)) >= kBeyondTheMap)
        return std::nullopt;
    return point;
}

void readLines(const wxXmlNode* split, int file)
{
    constexpr int kWidestLine = 255;
    const auto start = readPoint(findXmlChild(split, "mercatorStart"));
    const auto finish = readPoint(findXmlChild(split, "mercatorEnd"));
    if (!start || !finish || *start == kNoLinePoint)
        return;
    theLapDetector.startPoint = *start;
    theLapDetector.finishPoint = *finish;
    theLapDetector.lineWidth = std::clamp(xmlIntAttribute(split, "lineWidth", kDefaultLineWidth), 1, kWidestLine);
    theLapDetector.detectLapsForLinesOf(file);
}

void readLaps(const wxXmlNode* split, int file)
{
    std::vector<std::pair<int, int>> listed;
    for (const wxXmlNode* node : xmlChildren(split))
        listed.emplace_back(readTick(node, "start", theLapTable.span(file)),
                            readTick(node, "end", theLapTable.span(file)));
    std::sort(listed.begin(), listed.end());

    std::vector<eLogLap> laps;
    for (const auto& [listedStart, end] : listed) {
        const int start = laps.empty() ? listedStart : std::max(listedStart, laps.back().endTick);
        if (start < end)
            laps.push_back({.startTick = start, .endTick = end, .lapNumber = static_cast<int>(laps.size())});
    }
    theLogStore.resetLapComparison();
    replaceLapsOfFile(file, std::move(laps), eLapSource::Edited);
    theLapTable.recountLaps();
}

void readExclusion(const wxXmlNode* node, int file)
{
    const int type = xmlIntAttribute(node, "lapType", kLapRegion);
    const int index = xmlIntAttribute(node, "index", 0);
    if (type == kOutLapRegion)
        theExcludedRanges.excludeOutLap(file);
    else if (type != kLapRegion)
        theExcludedRanges.excludeInLap(file);
    else if (index >= 0 && index < theLapTable.lapCount(file))
        theExcludedRanges.excludeLap(theLapTable.lapsBeforeFile(file) + index);
}

void readLapsAndExclusions(const wxXmlNode* split, const wxXmlNode* exclusions, int file)
{
    const eLoadedLogFile& log = theLogStore.loadedFiles[file];
    const auto source = static_cast<eLapSource>(xmlIntAttribute(split, "lapSource", 0));
    if (source == eLapSource::Edited)
        readLaps(split, file);
    else if (source == eLapSource::StartLine)
        readLines(split, file);

    // Another log's line has cut this one since, but the indexes count the laps that it had without a line.
    const bool isCutAnew = source == eLapSource::Device && log.lapSource == eLapSource::StartLine;
    if (isCutAnew)
        detectDeviceLapsOfFile(file);
    for (const wxXmlNode* node : xmlChildren(exclusions))
        readExclusion(node, file);
    if (isCutAnew) {
        detectLapsForDesktop(log.span.startTick, log.span.endTick);
        theLapTable.recountLaps();
    }
}

eBytes sideFileOf(int file)
{
    const eXmlRoot root = makeXmlRoot("metadata");
    setXmlIntAttribute(*root, "version", 1);
    writeBookmarks(addXmlChild(*root, "bookmarks"), theLapTable.span(file));
    writeSplit(addXmlChild(*root, "logSplit"), file);
    writeExclusions(addXmlChild(*root, "excludedLaps"), file);
    return xmlToBytes(*root);
}

}  // namespace

wxString sideFilePath(const wxString& logPath)
{
    return replaceExtension(logPath, "tmdata");
}

bool saveMetadata(const wxString& logPath, int file)
{
    const wxString path = sideFilePath(logPath);
    const eBytes bytes = sideFileOf(file);
    const std::optional<eBytes> held = tryReadWholeFile(path);
    if (held == bytes || tryWriteWholeFile(path, bytes))
        return true;
    // A log on a write-protected card loses nothing until the user changes something there.
    const bool unchanged =
        !held && !wxFileName::Exists(path) && bytes == theLogStore.loadedFiles[file].sideFileAsLoaded;
    if (!unchanged)
        showSaveError(path);
    return unchanged;
}

bool loadMetadata(const wxString& logPath, int file)
{
    const eXmlRoot root = loadXmlFile(sideFilePath(logPath), true);
    theLogStore.loadedFiles[file].sideFileAsLoaded = root ? eBytes() : sideFileOf(file);
    if (!root)
        return false;
    if (const wxXmlNode* list = findXmlChild(root.get(), "bookmarks"))
        readBookmarks(list, file);
    readLapsAndExclusions(findXmlChild(root.get(), "logSplit"), findXmlChild(root.get(), "excludedLaps"), file);

    refreshAllViews();
    refreshTrackWindow();
    refreshProjectView();
    return true;
}

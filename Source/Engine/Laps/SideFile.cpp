#include "Engine/Laps/SideFile.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Xml.h"
#include "Engine/Laps/LapEditing.h"
#include "Engine/Laps/LapRefresh.h"
#include "Engine/Store/LogStore.h"

#include <optional>

#include <wx/filename.h>

namespace {

constexpr int kCoordinateDecimals = 6;

/// Of each list: bookmarks, laps and excluded laps. A day's log of laps of a second each would not reach it.
constexpr std::size_t kMostEntries = 1'000'000;

/// The values of "lapType".
enum eRegionType { kLapRegion = 0, kOutLapRegion = 1, kInLapRegion = 2 };

void writeTicks(eXmlWriter& xml, int start, int end, const eLogFileSpan& log)
{
    xml.intAttribute("start", start - log.startTick);
    xml.intAttribute("end", end - log.startTick);
}

void writeBookmarks(eXmlWriter& xml, const eLogFileSpan& log)
{
    for (const eBookmark& bookmark : theLogStore.bookmarks()) {
        if (!bookmark.isUserBookmark() || !log.holds(bookmark.start, bookmark.end))
            continue;
        xml.begin("bookmark");
        writeTicks(xml, bookmark.start, bookmark.end, log);
        xml.intAttribute("severity", static_cast<int>(bookmark.severity));
        xml.attribute("title", bookmark.title);
        xml.intAttribute("compareLap", bookmark.compareLap);
        xml.attribute("compareLogName", bookmark.compareLogName);
        xml.text(bookmark.text);
        xml.end();
    }
}

void writePoint(eXmlWriter& xml, std::string_view name, const std::array<double, 2>& point)
{
    xml.begin(name);
    xml.attribute("x", formatFixed(point[0], kCoordinateDecimals, '.'));
    xml.attribute("y", formatFixed(point[1], kCoordinateDecimals, '.'));
    xml.end();
}

void writeSplit(eXmlWriter& xml, int file)
{
    const eLoadedLogFile& log = theLogStore.loadedFiles[file];
    xml.intAttribute("lapSource", static_cast<int>(log.lines ? eLapSource::StartLine : log.lapSource));
    if (log.lines) {
        if (log.lines->width != kDefaultLineWidth)
            xml.intAttribute("lineWidth", log.lines->width);
        writePoint(xml, "mercatorStart", log.lines->start);
        writePoint(xml, "mercatorEnd", log.lines->finish);
    } else if (log.lapSource == eLapSource::Edited) {
        for (const eLogLap& lap : theLogStore.laps) {
            if (lap.fileIndex != file)
                continue;
            xml.begin("lap");
            writeTicks(xml, lap.startTick, lap.endTick, log.span);
            xml.end();
        }
    }
}

void writeExclusions(eXmlWriter& xml, int file)
{
    for (const eExcludedRange& range : theExcludedRanges.ranges()) {
        if (range.automatic || !theLapTable.span(file).holds(range.startTick, range.endTick))
            continue;
        const bool isLap = range.kind == eExclusionKind::Lap;
        const eRegionType otherType = range.kind == eExclusionKind::OutLap ? kOutLapRegion : kInLapRegion;
        xml.begin("region");
        xml.intAttribute("lapType", isLap ? kLapRegion : otherType);
        xml.intAttribute("index", isLap ? range.index - theLapTable.lapsBeforeFile(file) : 0);
        xml.end();
    }
}

/// A bookmark as it is read, with its texts in UTF-8 in one block, which takes far less than a bookmark of the store
/// until the whole file is known to be sound.
struct eReadBookmark {
    int start = 0;  ///< on the tick line
    int end = 0;
    int compareLap = eBookmark::kNoCompareLap;
    eSeverity severity = eSeverity::Information;
    std::uint32_t titleLength = 0;
    std::uint32_t textLength = 0;
    std::uint32_t logNameLength = 0;
    std::size_t texts = 0;  ///< where the title begins, then the text and the compared log's name

    /// Fills a bookmark made in its place, whose texts are those of the block. The toolkit's texts have no move: one
    /// made elsewhere would be copied whole.
    void fill(eBookmark& bookmark, std::string_view block) const
    {
        std::string_view rest = block.substr(texts);
        const auto take = [&](std::uint32_t length, wxString& into) {
            const std::string_view bytes = rest.substr(0, length);
            rest.remove_prefix(length);
            // Text of white space alone is none.
            if (&into != &bookmark.text || !trimmedBytes(bytes).empty()) {
                wxString text = fromUtf8(bytes);
                into.swap(text);
            }
        };
        bookmark = {.start = start, .end = end, .severity = severity, .compareLap = compareLap};
        take(titleLength, bookmark.title);
        take(textLength, bookmark.text);
        take(logNameLength, bookmark.compareLogName);
    }
};

/// What a side file holds, read as it goes by, for a file may hold very many bookmarks: a tree of them would take
/// sixteen times the file. The three lists are the first elements of their names inside the root. Within a list,
/// every element is an entry, whatever its name; a bookmark's text is the first text or CDATA right inside it.
class eSideFileReader : public eXmlEvents {
public:
    explicit eSideFileReader(const eLogFileSpan& log) : m_log(log) {}

    /// An instruction that bears the name of a list or of a line's end hides the element behind it, which holds
    /// nothing then.
    struct eContent {
        bool hasBookmarks = false;
        std::vector<eReadBookmark> bookmarks;
        std::string texts;  ///< of the bookmarks, one after the other

        int lapSource = 0;
        int lineWidth = kDefaultLineWidth;
        std::optional<ePlanePoint> lineStart;
        std::optional<ePlanePoint> lineFinish;
        std::vector<std::pair<int, int>> laps;  ///< "start" and "end" as written, of every element of "logSplit"

        std::vector<std::pair<int, int>> regions;  ///< "lapType" and "index"
    };

    [[nodiscard]] eContent& content() { return m_content; }

    /// A list longer than a side file could sensibly hold stops the reading, which then fails: the entries of a
    /// few bytes each would take many times the file, bookmarks most of all.
    [[nodiscard]] bool wantsMore() const override
    {
        return std::max({m_content.bookmarks.size(), m_content.laps.size(), m_content.regions.size()}) <= kMostEntries;
    }

    /// Elements below the root and none of the lists: a file of another kind, which is no side file to write over.
    [[nodiscard]] bool isOfAnotherShape() const
    {
        return m_hasOtherElements && std::ranges::none_of(m_seen, [](bool seen) { return seen; });
    }

    void start(const char* name, const char** attributes) override
    {
        if (m_depth == 1) {
            m_list = beginList(name, attributes);
            m_hasOtherElements |= m_list == eList::None;
        } else if (m_depth == 2)
            addEntry(name, attributes);
        ++m_depth;
    }

    void end() override
    {
        --m_depth;
        if (m_depth == 2 && m_list == eList::Bookmarks)
            endBookmark();
        else if (m_depth == 1)
            m_list = eList::None;
    }

    /// The text follows the title in the block.
    void text(wxXmlNodeType, std::string_view text) override
    {
        if (m_depth == 3 && m_list == eList::Bookmarks && !m_hasText) {
            m_hasText = true;
            m_bookmark.textLength = addText(text);
        }
    }

    void comment(const char*) override {}

    void instruction(const char* target, const char*) override
    {
        if (m_depth == 1)
            beginList(target, nullptr);
        else if (m_depth == 2 && m_list == eList::Split)
            notePoint(target, nullptr);
    }

private:
    enum class eList { None, Bookmarks, Split, Exclusions };

    /// The empty text for an attribute that is missing, and for one of an instruction.
    static wxString attributeOf(const char** attributes, std::string_view name)
    {
        return fromUtf8(textOf(attributes, name));
    }

    static int intOf(const char** attributes, std::string_view name, int fallback)
    {
        return stringToInt(attributeOf(attributes, name), fallback);
    }

    static std::optional<ePlanePoint> pointOf(const char** attributes)
    {
        constexpr double kBeyondTheMap = 4294967295.0;
        const ePlanePoint point = {stringToFiniteDouble(attributeOf(attributes, "x"), kBeyondTheMap),
                                   stringToFiniteDouble(attributeOf(attributes, "y"), kBeyondTheMap)};
        if (std::max(std::abs(point.x), std::abs(point.y)) >= kBeyondTheMap)
            return std::nullopt;
        return point;
    }

    int tickOf(const char** attributes, std::string_view name) const
    {
        return m_log.startTick + std::clamp(intOf(attributes, name, 0), 0, m_log.length());
    }

    /// The list that a child of the root begins, unless one of its name came before.
    eList beginList(std::string_view name, const char** attributes)
    {
        const auto isFirst = [&](eList list, std::string_view listName) {
            return name == listName && !std::exchange(m_seen[static_cast<int>(list)], true);
        };
        if (isFirst(eList::Bookmarks, "bookmarks")) {
            m_content.hasBookmarks = true;
            return eList::Bookmarks;
        }
        if (isFirst(eList::Split, "logSplit")) {
            m_content.lapSource = intOf(attributes, "lapSource", 0);
            m_content.lineWidth = intOf(attributes, "lineWidth", kDefaultLineWidth);
            return eList::Split;
        }
        if (isFirst(eList::Exclusions, "excludedLaps"))
            return eList::Exclusions;
        return eList::None;
    }

    void notePoint(std::string_view name, const char** attributes)
    {
        if (name == "mercatorStart" && !std::exchange(m_seenStart, true))
            m_content.lineStart = pointOf(attributes);
        else if (name == "mercatorEnd" && !std::exchange(m_seenFinish, true))
            m_content.lineFinish = pointOf(attributes);
    }

    void addEntry(std::string_view name, const char** attributes)
    {
        switch (m_list) {
        case eList::None: break;
        case eList::Bookmarks: beginBookmark(attributes); break;
        case eList::Split:
            notePoint(name, attributes);
            m_content.laps.emplace_back(intOf(attributes, "start", 0), intOf(attributes, "end", 0));
            break;
        case eList::Exclusions:
            m_content.regions.emplace_back(intOf(attributes, "lapType", kLapRegion), intOf(attributes, "index", 0));
            break;
        }
    }

    /// The text is added once the bookmark ends.
    void beginBookmark(const char** attributes)
    {
        const int severity = intOf(attributes, "severity", 0) & 0xFF;
        const int compareLap = intOf(attributes, "compareLap", eBookmark::kNoCompareLap);
        m_bookmark = {
            .start = tickOf(attributes, "start"),
            .end = tickOf(attributes, "end"),
            .compareLap = compareLap >= 0 ? compareLap : eBookmark::kNoCompareLap,
            .severity = static_cast<eSeverity>(severity <= static_cast<int>(eSeverity::Error) ? severity : 0),
            .texts = m_content.texts.size(),
        };
        m_bookmark.titleLength = addText(textOf(attributes, "title"));
        m_logName = textOf(attributes, "compareLogName");
        m_hasText = false;
    }

    void endBookmark()
    {
        m_bookmark.logNameLength = addText(m_logName);
        m_content.bookmarks.push_back(m_bookmark);
    }

    /// The attribute's UTF-8, which lives while its element is being begun; empty where it is missing, and for an
    /// instruction, which has no attributes.
    static std::string_view textOf(const char** attributes, std::string_view name)
    {
        for (const char** pair = attributes; pair && pair[0]; pair += 2) {
            if (name == pair[0])
                return pair[1];
        }
        return {};
    }

    std::uint32_t addText(std::string_view text)
    {
        // A file of 4 GB is not read anyway: the store's texts would take four times as much.
        m_content.texts += text;
        return static_cast<std::uint32_t>(text.size());
    }

    const eLogFileSpan& m_log;
    eContent m_content;
    int m_depth = 0;  ///< of the elements open
    eList m_list = eList::None;
    std::array<bool, 4> m_seen{};
    bool m_hasOtherElements = false;
    bool m_seenStart = false;
    bool m_seenFinish = false;
    eReadBookmark m_bookmark;
    std::string m_logName;
    bool m_hasText = false;
};

using eSideFileContent = eSideFileReader::eContent;

void readBookmarks(eSideFileContent& content, int file)
{
    const eLoadedLogFile& log = theLogStore.loadedFiles[file];
    std::vector<eBookmark>& kept = theLogStore.editBookmarks();
    // Where memory runs out, the store keeps the bookmarks that it had.
    const auto had = static_cast<std::ptrdiff_t>(kept.size());
    kept.reserve(kept.size() + content.bookmarks.size());
    try {
        for (const eReadBookmark& bookmark : content.bookmarks)
            bookmark.fill(kept.emplace_back(), content.texts);
    } catch (const std::bad_alloc&) {
        kept.resize(static_cast<std::size_t>(had));
        throw;
    }
    content.bookmarks = {};
    content.texts = {};
    // The device's own bookmarks were saved with the user's, who may have changed or deleted them. One that runs past
    // the log's end was not, and stays.
    if (log.isPacketLog()) {
        const auto end = kept.begin() + had;
        kept.erase(
            std::remove_if(kept.begin(), end,
                           [&](const eBookmark& bookmark) { return log.span.holds(bookmark.start, bookmark.end); }),
            end);
    }
}

void readLines(const eSideFileContent& content, int file)
{
    constexpr int kWidestLine = 255;
    const auto& start = content.lineStart;
    const auto& finish = content.lineFinish;
    if (!start || !finish || *start == kNoLinePoint)
        return;
    theLapDetector.startPoint = *start;
    theLapDetector.finishPoint = *finish;
    theLapDetector.lineWidth = std::clamp(content.lineWidth, 1, kWidestLine);
    theLapDetector.detectLapsForLinesOf(file);
}

void readLaps(const eSideFileContent& content, int file)
{
    const eLogFileSpan& log = theLapTable.span(file);
    const auto tickOf = [&](int written) { return log.startTick + std::clamp(written, 0, log.length()); };
    std::vector<std::pair<int, int>> listed;
    listed.reserve(content.laps.size());
    for (const auto& [start, end] : content.laps)
        listed.emplace_back(tickOf(start), tickOf(end));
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

void readExclusion(int type, int index, int file)
{
    if (type == kOutLapRegion)
        theExcludedRanges.excludeOutLap(file);
    else if (type != kLapRegion)
        theExcludedRanges.excludeInLap(file);
    else if (index >= 0 && index < theLapTable.lapCount(file))
        theExcludedRanges.excludeLap(theLapTable.lapsBeforeFile(file) + index);
}

void readLapsAndExclusions(const eSideFileContent& content, int file)
{
    const eLoadedLogFile& log = theLogStore.loadedFiles[file];
    const auto source = static_cast<eLapSource>(content.lapSource);
    if (source == eLapSource::Edited)
        readLaps(content, file);
    else if (source == eLapSource::StartLine)
        readLines(content, file);

    // Another log's line has cut this one since, but the indexes count the laps that it had without a line.
    const bool isCutAnew = source == eLapSource::Device && log.lapSource == eLapSource::StartLine;
    if (isCutAnew)
        detectDeviceLapsOfFile(file);
    for (const auto& [type, index] : content.regions)
        readExclusion(type, index, file);
    if (isCutAnew) {
        detectLapsForDesktop(log.span.startTick, log.span.endTick);
        theLapTable.recountLaps();
    }
}

void writeSideFile(eByteSink& sink, int file)
{
    eXmlWriter xml(sink, "metadata");
    xml.intAttribute("version", 1);
    xml.begin("bookmarks");
    writeBookmarks(xml, theLapTable.span(file));
    xml.end();
    xml.begin("logSplit");
    writeSplit(xml, file);
    xml.end();
    xml.begin("excludedLaps");
    writeExclusions(xml, file);
    xml.end();
    xml.finish();
}

eBytes sideFileOf(int file)
{
    eByteCollector sink;
    writeSideFile(sink, file);
    return std::move(sink.collected);
}

/// The user learns at once that the log is shown without what the file held, and it is kept from being written over:
/// set aside where its folder allows, else left as it is until the log changes. A folder that has the file's name is
/// not the program's to move.
void setAsideDamaged(const wxString& path, eLoadedLogFile& log)
{
    const std::optional<wxString> kept = wxFileName::FileExists(path) ? moveAsideUnreadFile(path) : std::nullopt;
    log.isSideFileUnread = !kept;
    if (kept) {
        showWarning("The bookmarks and lap settings in '%s' could not be read: the log is shown without them. The file "
                    "has been kept as '%s'.",
                    path, *kept);
    } else {
        showWarning("The bookmarks and lap settings in '%s' could not be read: the log is shown without them.", path);
    }
}

}  // namespace

wxString sideFilePath(const wxString& logPath)
{
    return replaceExtension(logPath, "tmdata");
}

bool saveMetadata(const wxString& logPath, int file)
{
    const wxString path = sideFilePath(logPath);
    eLoadedLogFile& log = theLogStore.loadedFiles[file];
    if (log.isSideFileUnread) {
        // What the user had made is in that file alone: while the log is as it was loaded, the file stays as it is,
        // and a folder that cannot be written loses nothing.
        if (sideFileOf(file) == log.sideFileAsLoaded)
            return true;
        // The user was told as the log loaded that the file could not be read; it is set aside without another word.
        if (wxFileName::FileExists(path)) {
            const std::optional<wxString> kept = moveAsideUnreadFile(path);
            if (!kept) {
                showSaveError(path);
                return false;
            }
            debugTrace("Side file '%s' kept as '%s'\n", path, *kept);
        }
        log.isSideFileUnread = false;
    }
    if (tryWriteWholeFile(path, [file](eByteSink& sink) { writeSideFile(sink, file); })) {
        log.sideFileStamp = fileStamp(path);
        return true;
    }
    // A log on a write-protected card loses nothing until the user changes something there.
    const bool unchanged = !wxFileName::Exists(path) && sideFileOf(file) == log.sideFileAsLoaded;
    if (!unchanged)
        showSaveError(path);
    return unchanged;
}

bool loadMetadata(const wxString& logPath, int file)
{
    const wxString path = sideFilePath(logPath);
    eLoadedLogFile& log = theLogStore.loadedFiles[file];
    log.sideFileAsLoaded = {};
    // Taken before it is read: one that changes meanwhile is not taken for the one read.
    const std::optional<eFileStamp> stamp = fileStamp(path);
    log.sideFileStamp = std::nullopt;
    eSideFileReader reader(log.span);
    try {
        if (!readXmlFile(path, reader, true) || reader.isOfAnotherShape()) {
            log.sideFileAsLoaded = sideFileOf(file);
            if (wxFileName::Exists(path))
                setAsideDamaged(path, log);
            return false;
        }
        if (reader.content().hasBookmarks)
            readBookmarks(reader.content(), file);
    } catch (const std::bad_alloc&) {
        // Nothing has changed, and the log stays loaded. The file is not written over.
        reader.content() = {};
        log.sideFileAsLoaded = sideFileOf(file);
        log.isSideFileUnread = true;
        showWarning("Not enough memory to load '%s'.", path);
        return false;
    }
    log.sideFileStamp = stamp;
    readLapsAndExclusions(reader.content(), file);

    refreshAllViews();
    refreshTrackWindow();
    refreshProjectView();
    return true;
}

#include "Tools/LogTest.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Trace.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Export/ExportCSV.h"
#include "Engine/Graph/GraphTab.h"
#include "Engine/Project/OpenLog.h"
#include "Engine/Store/ChannelLists.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Paths.h"

#include <wx/filename.h>

namespace {

constexpr std::array theLogTestExtensions{".zornlog", ".zorlog", ".bgg", ".bgc", ".vdxlog", ".rkulog", ".zormaxlog"};

constexpr const char* kEveryLog = "*";
constexpr const char* kCustomChannels = "*custom";
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kReportNameWidth = 30;

wxString reportLine(const eChannelRef& channel)
{
    wxString line = padToWidth("channel: '" + channel.name + "'", kReportNameWidth) + " -- ";
    if (isAliasId(channel.id))
        line += "alias -- ";
    const eChannelId target = channel.target();
    return line + (target == kNoChannel ? wxString("NOT FOUND") : "unit: [" + eGraphChannel{channel}.unitText() + "]");
}

}  // namespace

bool isLogTestExtension(const wxString& extension)
{
    const wxString dotted = (extension.StartsWith(".") ? extension : "." + extension).Lower();
    return std::count(theLogTestExtensions.begin(), theLogTestExtensions.end(), dotted) > 0;
}

void eLogTest::run()
{
    unloadLogs();
    if (logView)
        logView(description);
    if (!files.empty() && files.front() == kEveryLog) {
        runEachLogInFolder();
    } else {
        loadFiles();
        if (theLogStore.tickCount > 0)
            exportAndCheck();
    }
    log("\n\n");
    writeOutput(joinPath(folder, name + ".txt"), description + runLog);
}

void eLogTest::log(const wxString& text)
{
    if (logView)
        logView(text);
    runLog += text;
}

void eLogTest::fail(const wxString& text)
{
    log(text);
    errors += text;
}

void eLogTest::loadFiles()
{
    for (wxString file : files) {
        file.Replace("\\", "/");
        if (isLogTestExtension(lowerExtension(file)))
            loadLogFile(joinPath(folder, file));
        else
            fail(formatText("ERROR: skipped file: %s - The log tester does not load this type of file.\n", file));
    }
}

void eLogTest::runEachLogInFolder()
{
    for (const wxString& file : listFiles(folder)) {
        if (!isLogTestExtension(lowerExtension(file)))
            continue;
        unloadLogs();
        loadLogFile(joinPath(folder, file));
        exportAndCheck();
    }
}

void eLogTest::loadLogFile(const wxString& path)
{
    const wxString file = wxFileName(path).GetFullName();
    const eOpenLogResult result = openLog(path, eLogUse::Batch);
    if (result && theLogStore.tickCount > theLogStore.loadedFiles.back().span.startTick)
        log(formatText("File loaded successfully: %s\n", file));
    else
        fail(formatText("ERROR: failed loading file: %s - %s\n", file,
                        result ? wxString("The log holds no data.") : result.error));
}

void eLogTest::exportAndCheck()
{
    eGraphTab tab;
    tab.addGraph(graphOfChannels());
    writeChannelReport(tab.graphs.front());
    exportCsv(tab);
}

wxString eLogTest::outputPath(const wxString& extension) const
{
    const bool afterLog = files.size() == 1 && files.front() == kEveryLog && theLogStore.fileCount() > 0;
    const wxString base = afterLog ? theLogStore.loadedFiles.front().fileName().BeforeLast('.') : name;
    return joinPath(folder, base + extension);
}

eGraph eLogTest::graphOfChannels() const
{
    eGraph graph;
    for (const wxString& entry : channels) {
        for (const wxString& channel : entry == kCustomChannels ? getAllCustomChannelsIds() : std::vector{entry})
            graph.addChannelByName(channel);
    }
    graph.resolveChannels();
    return graph;
}

void eLogTest::writeChannelReport(const eGraph& graph)
{
    wxString report = fromUtf8(kByteOrderMark);
    for (const eGraphChannel& channel : graph.allChannels()) {
        report += reportLine(channel.ref) + "\r\n";
        // An alias that this log cannot resolve is listed, but is no failure.
        if (channel.ref.id == kNoChannel)
            fail(formatText("ERROR: channel %s not found\n", channel.ref.name));
    }
    writeOutput(outputPath(".report"), report);
}

void eLogTest::exportCsv(const eGraphTab& tab)
{
    const wxString path = outputPath(".csv");
    const bool wholeLog = startTick < 0 || endTick < 0;
    if (!wholeLog && !checkTimeRange()) {
        fail(formatText("ERROR: Export aborted: %s\n", path));
        return;
    }
    eExportCSV writer(";", ".");
    writer.allChannels = channels.empty();
    writer.stringizeEnums = stringizeEnums;
    if (writer.exportLog(path, tab, wholeLog ? 0 : startTick, wholeLog ? theLogStore.tickCount : endTick))
        log(formatText("Export successful: %s\n", path));
    else
        fail(formatText("ERROR: Export failed: %s\n", path));
}

/// False for a range that reaches beyond the logs. A reversed one is a failure too, but is put right.
bool eLogTest::checkTimeRange()
{
    if (startTick >= theLogStore.tickCount)
        fail(formatText("ERROR: Export start after Log Manager timestamp: %i\n", startTick));
    if (endTick >= theLogStore.tickCount)
        fail(formatText("ERROR: export finish after Log Manager timestamp: %i\n", endTick));
    if (endTick < startTick) {
        fail(formatText("ERROR: export start: %i after finish: %i\nStart and finish swapped\n", startTick, endTick));
        std::swap(startTick, endTick);
    }
    return endTick < theLogStore.tickCount;
}

void eLogTest::writeOutput(const wxString& path, const wxString& text)
{
    if (!tryWriteWholeFile(path, asBytes(toUtf8(text))))
        errors += formatText("File '%s' could not be opened.\n\r", path);
}

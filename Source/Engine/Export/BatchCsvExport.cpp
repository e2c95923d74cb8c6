#include "Engine/Export/BatchCsvExport.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Base/Text.h"
#include "Engine/Export/CsvText.h"
#include "Engine/Export/ExportCSV.h"
#include "Engine/Graph/GraphTab.h"
#include "Engine/Maths/AliasManager.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Project/EngineSetup.h"
#include "Engine/Project/OpenLog.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Paths.h"

#include <cstdlib>

#include <wx/dir.h>
#include <wx/filename.h>

namespace {

constexpr std::array theBatchLogExtensions{"zornlog", "zorlog",    "bgg", "bgc",     "vdxlog",
                                           "rkulog",  "zormaxlog", "bg3", "zornlog3"};

/// Flushed, so that whoever reads from a pipe can follow a long job.
void printLine(const wxString& text)
{
    std::puts(toUtf8(text).c_str());
    std::fflush(stdout);
}

/// Sorted; none when the pattern's folder cannot be opened. Letter case does not count, and hidden files are left out.
std::optional<std::vector<wxString>> logsMatching(const wxFileName& pattern)
{
    const wxString folder = pattern.GetPath();
    if (!wxDir(folder).IsOpened())
        return std::nullopt;
    std::vector<wxString> paths;
    for (const wxString& name : listFiles(folder)) {
        if (wxMatchWild(pattern.GetFullName().Lower(), name.Lower(), true) && eBatchCsvExport::isSupportedLogFile(name))
            paths.push_back(joinPath(folder, name));
    }
    return paths;
}

/// The channels come grouped by unit, as in any graph.
eGraph graphOf(const std::vector<wxString>& names)
{
    eGraph graph;
    for (const wxString& name : names)
        graph.addChannelByName(name);
    graph.resolveChannels();
    for (const eGraphChannel& channel : graph.allChannels()) {
        if (channel.ref.target() == kNoChannel)
            printLine((isAliasId(channel.ref.id) ? "Alias not resolved: " : "Channel not found: ") + channel.ref.name);
    }
    return graph;
}

/// Refused before anything is exported, since no reader could tell the columns of such a file apart.
bool isUsableSeparatorOf(const eExportConfig& config, const wxString& configPath)
{
    if (config.columnSeparator.empty())
        showError(formatText("Export configuration '%s' gives an empty column separator.", configPath));
    else if (!isUsableColumnSeparator(config.columnSeparator))
        showError(formatText("Export configuration '%s' gives a column separator with a quotation mark or a line "
                             "break, which CSV cannot use.",
                             configPath));
    return isUsableColumnSeparator(config.columnSeparator);
}

}  // namespace

int runCsvExportJobs(std::span<const eCsvExportJob> jobs, const eBatchFolders& folders)
{
    routeToolkitLogToTrace();
    theLogStore.batchMode = true;
    printLine("Console attached!");
    printLine("Current Working Directory: " + folders.working);

    bool succeeded = true;
    for (const eCsvExportJob& job : jobs)
        succeeded &= eBatchCsvExport(job.configPath, job.inputs, folders).run();
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}

eBatchCsvExport::eBatchCsvExport(const wxString& configPath, const std::vector<wxString>& inputs, eBatchFolders folders)
    : m_folders(std::move(folders))
{
    startEngine();
    for (const wxString& input : inputs)
        m_inputsUsable &= addInput(input);

    m_configPath = locate(configPath);
    m_config = readExportConfig(m_configPath);
    if (!m_config)
        showExportConfigError(m_configPath);
}

bool eBatchCsvExport::run()
{
    if (!m_config || !isUsableSeparatorOf(*m_config, m_configPath) || !loadMaths(*m_config))
        return false;
    printSettings(*m_config);
    printLine(formatText("Processing %zu files ", m_files.size()));

    bool succeeded = m_inputsUsable;
    int number = 0;
    for (const wxString& path : m_files) {
        printLine(formatText("\n----- File %i -----", ++number));
        succeeded &= loadLogFile(path) && exportFile(*m_config, path);
    }
    return succeeded;
}

bool eBatchCsvExport::isSupportedLogFile(const wxString& path)
{
    return std::count(theBatchLogExtensions.begin(), theBatchLogExtensions.end(), lowerExtension(path)) > 0;
}

std::vector<wxString> eBatchCsvExport::placesOf(const wxString& argument) const
{
    if (wxIsAbsolutePath(argument))
        return {argument};
    return {joinPath(m_folders.working, argument), joinPath(m_folders.start, argument)};
}

wxString eBatchCsvExport::locate(const wxString& argument) const
{
    const std::vector<wxString> places = placesOf(argument);
    const auto found = std::ranges::find_if(places, [](const wxString& path) { return wxFileName::Exists(path); });
    return found != places.end() ? *found : places.front();
}

bool eBatchCsvExport::addInput(const wxString& argument)
{
    if (argument.Contains("*"))
        return addMatches(argument);
    const wxString path = locate(argument);
    if (!isSupportedLogFile(path)) {
        printLine(path + " not supported!");
        return false;
    }
    m_files.push_back(path);
    return true;
}

bool eBatchCsvExport::addMatches(const wxString& pattern)
{
    const std::vector<wxString> places = placesOf(pattern);
    bool opened = false;
    for (const wxString& place : places) {
        const std::optional<std::vector<wxString>> logs = logsMatching(place);
        opened |= logs.has_value();
        if (logs && !logs->empty()) {
            m_files.insert(m_files.end(), logs->begin(), logs->end());
            break;
        }
    }
    if (!opened)
        showError("Could not open directory: " + wxFileName(places.front()).GetPath());
    return opened;
}

bool eBatchCsvExport::loadMaths(const eExportConfig& config) const
{
    if (config.mathFilePath.empty())
        return true;
    const wxString path = locate(config.mathFilePath);
    return theMathManager.loadMathXML(path) && theAliasManager.loadAliasXML(path);
}

void eBatchCsvExport::printSettings(const eExportConfig& config)
{
    if (config.allChannels) {
        printLine("= Exporting all channels:");
    } else {
        printLine("- Specified channels:");
        for (const wxString& channel : config.channels)
            printLine("   " + channel);
    }
    if (config.frequency == kNoFrequency) {
        printLine("- Using channel frequency");
    } else {
        printLine("- Using frequency: " + frequencyText(config.frequency) + " Hz");
        if (config.interpolate)
            printLine("- Interpolating data");
    }
    printLine("- Column separator: " + config.columnSeparator);
    if (!config.decimalSeparator.empty())
        printLine("- Decimal separator: " + config.decimalSeparator);
}

bool eBatchCsvExport::loadLogFile(const wxString& path)
{
    unloadLogs();
    const eOpenLogResult result = openLog(path, eLogUse::Batch);
    const bool loaded = result && theLogStore.tickCount > 0;
    printLine((loaded ? "Loaded " : "Failed ") + path);
    if (!result.error.empty())
        showError(result.error);
    else if (!loaded)
        showError(formatText("The log '%s' holds no samples.", path));
    return loaded;
}

bool eBatchCsvExport::exportFile(const eExportConfig& config, const wxString& logPath)
{
    const wxString csvPath = replaceExtension(logPath, "csv");
    eExportCSV writer(config.columnSeparator, config.decimalSeparator);
    writer.setFrequency(config.frequency);
    writer.interpolate = config.interpolate;
    writer.allChannels = config.allChannels;

    eGraphTab tab;
    if (!config.allChannels)
        tab.addGraph(graphOf(config.channels));
    const std::vector<eUncomputedColumn> uncomputed = writer.uncomputedColumns(tab);
    for (const eUncomputedColumn& column : uncomputed) {
        showError(formatText("The math channel '%s' cannot be computed for the log '%s' (%s), so its column is left "
                             "empty.",
                             column.name, logPath, column.reason));
    }
    if (!writer.exportAndReport(csvPath, tab, 0, theLogStore.tickCount))
        return false;
    printLine("Exported " + csvPath);
    return uncomputed.empty();
}

// The command-line option "-csv-export": one CSV file beside each log, and a report on standard output.
#pragma once

#include "Engine/Export/ExportConfig.h"

#include <span>

/// The arguments of one "-csv-export".
struct eCsvExportJob {
    wxString configPath;
    std::vector<wxString> inputs;  ///< logs, or patterns with "*"

    bool operator==(const eCsvExportJob&) const = default;
};

/// Where a relative argument is looked for, in this order.
struct eBatchFolders {
    wxString working;  ///< the program's own
    wxString start;    ///< the one from which it was started
};

/// The whole batch mode: starts the engine, runs every job and returns the exit code, which is 0 only when all their
/// logs were exported whole. Needs no display and no application object.
[[nodiscard]] int runCsvExportJobs(std::span<const eCsvExportJob> jobs, const eBatchFolders& folders);

/// One job. Constructing it starts the engine afresh, finds the logs and reads the configuration.
class eBatchCsvExport {
public:
    eBatchCsvExport(const wxString& configPath, const std::vector<wxString>& inputs, eBatchFolders folders);

    /// A log that fails does not stop the others. True when every argument was usable and every log exported, each
    /// with a value in every column that asks for one.
    [[nodiscard]] bool run();

    [[nodiscard]] static bool isSupportedLogFile(const wxString& path);

private:
    [[nodiscard]] std::vector<wxString> placesOf(const wxString& argument) const;
    [[nodiscard]] wxString locate(const wxString& argument) const;
    [[nodiscard]] bool addInput(const wxString& argument);
    [[nodiscard]] bool addMatches(const wxString& pattern);
    [[nodiscard]] bool loadMaths(const eExportConfig& config) const;
    static void printSettings(const eExportConfig& config);
    [[nodiscard]] static bool loadLogFile(const wxString& path);
    [[nodiscard]] static bool exportFile(const eExportConfig& config, const wxString& logPath);

    eBatchFolders m_folders;
    wxString m_configPath;
    std::optional<eExportConfig> m_config;
    std::vector<wxString> m_files;
    bool m_inputsUsable = true;
};

// One test of the log tester. It loads the logs that a ".logtest" file names, lists the channels with their units and
// exports them as CSV, all beside that file. It holds no expected values: the outputs are there to be compared.
//
//     <LogTest>
//         <file name="run.vdxlog"/>       "*" for each log of the folder in turn; a leading "-" disables the entry
//         <channel id="ecu.rpm"/>         "*custom" for those that the user has named; none for all channels
//         <time start="1.5" end="10"/>    seconds; the whole log without it
//         <properties stringizeEnums="1"/>
//     </LogTest>
#pragma once

#include "Engine/Channels/Ticks.h"

#include <functional>
#include <vector>

#include <wx/string.h>

struct eGraph;
class eGraphTab;

/// With or without the dot, in any letter case.
[[nodiscard]] bool isLogTestExtension(const wxString& extension);

class eLogTest {
public:
    static constexpr int kNoTime = -kTicksPerSecond;

    wxString folder;
    wxString name;         ///< of the test file, without its extension
    wxString description;  ///< what the test file asks for
    wxString runLog;
    wxString errors;  ///< empty for a test that has passed
    int startTick = kNoTime;
    int endTick = kNoTime;
    bool stringizeEnums = false;
    std::vector<wxString> files;
    std::vector<wxString> channels;

    /// Receives the description and then each piece of `runLog`, as the test runs.
    std::function<void(const wxString&)> logView;

    /// Replaces whatever the log store holds.
    void run();

private:
    void log(const wxString& text);
    void fail(const wxString& text);

    void loadFiles();
    void runEachLogInFolder();
    void loadLogFile(const wxString& path);

    void exportAndCheck();
    [[nodiscard]] wxString outputPath(const wxString& extension) const;
    [[nodiscard]] eGraph graphOfChannels() const;
    void writeChannelReport(const eGraph& graph);
    void exportCsv(const eGraphTab& tab);
    [[nodiscard]] bool checkTimeRange();
    void writeOutput(const wxString& path, const wxString& text);
};

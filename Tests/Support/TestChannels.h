// Puts channels, logs, samples and laps into the registry and the store without any log file.
//
//     declareChannels({{.name = "ecu.rpm", .type = "u16"}, {.name = "ecu.speed", .unit = "km/h", .divider = 10}});
//     addTestLog(5000);
//     fillChannel("ecu.rpm", 25, {3000, 3100, 3200});
//     fillChannelWith("ecu.speed", 50, [](double seconds) { return 10 * seconds; });
//
// Nothing here runs the steps that follow a load: call `theLogStore.buildDistanceTable()` and the like as needed.
#pragma once

#include "Engine/Channels/ChannelId.h"
#include "Engine/Store/LogBuffer.h"

#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>

struct eTestChannel {
    std::string name;          ///< whole; what stands before the first "." names its group. UTF-8, like the unit.
    std::string type = "s16";  ///< "u8", "s8", "u16", "s16", "u32", "s32", "u8x16" or "bool"
    std::string unit;          ///< as a description file writes it
    double divider = 1;
    double multiplier = 1;
    double offset = 0;

    /// The names of the values 0, 1, ... of an enumeration, or of the bits of a bit field.
    std::vector<std::string> items;
    bool isBitfield = false;
};

/// Empties the store and rebuilds the registry with these channels, besides the standard and logger channels.
void declareChannels(const std::vector<eTestChannel>& channels);

/// The id that a channel text ("ecu.rpm", "ecu.flags.ready") names. Throws when there is none.
[[nodiscard]] eChannelId testChannelId(const wxString& name);

/// Adds a log of that length behind the loaded ones and returns its start tick. Its path lies in the sandbox.
int addTestLog(int ticks, const std::string& fileName = "run.vdxlog");

/// Appends physical values at one of the logging rates, from `offset` ticks into the last log.
void fillChannel(const wxString& name, int hertz, const std::vector<double>& values, int offset = 0);
void fillArrayChannel(const wxString& name, int hertz, const std::vector<eArraySample>& samples, int offset = 0);

/// Fills the whole last log with the physical values of a function of the seconds since its start.
void fillChannelWith(const wxString& name, int hertz, const std::function<double(double)>& valueAt);
void fillConstantChannel(const wxString& name, int hertz, double value);

/// Adds a lap between each two neighbouring boundaries, which count ticks from the last log's start.
void addTestLaps(const std::vector<int>& boundaries);

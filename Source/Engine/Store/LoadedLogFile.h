// What the store keeps of each loaded log besides its samples.
#pragma once

#include "Engine/Base/Bytes.h"
#include "Engine/Base/Files.h"
#include "Engine/Channels/Ticks.h"

#include <array>
#include <optional>

#include <wx/string.h>

using eLogHeader = std::array<std::uint8_t, 128>;

/// Where a log's laps come from. The values are stored in files.
enum class eLapSource { Device = 0, Edited = 1, StartLine = 2 };

/// A log's place on the tick line. The store keeps the ticks right through loading, removing and swapping.
struct eLogFileSpan {
    int startTick = 0;
    int endTick = 0;
    int firstLapNumber = 0;  ///< the displayed number of the log's first lap; the lap detection sets it

    [[nodiscard]] int length() const { return endTick - startTick; }
    [[nodiscard]] int startStep() const { return startTick / kTicksPerFrame; }
    [[nodiscard]] int endStep() const { return endTick / kTicksPerFrame; }

    /// Whether the stretch lies wholly in the log.
    [[nodiscard]] bool holds(int start, int end) const { return start >= startTick && end <= endTick; }
};

/// The user's start and finish line, as a side file holds them.
struct eLogLines {
    std::array<double, 2> start{};  ///< Mercator x and y
    std::array<double, 2> finish{};
    int width = 0;  ///< true metres
};

/// What saving needs of a packet log's packets. They are not kept but read again from the file, whose packets must
/// still be those that were read: the samples are the log's memory, and the packets would take as much again.
struct eKeptPackets {
    std::size_t offset = 0;      ///< of the first packet in the file's content, after any inflating
    std::int64_t bytes = 0;      ///< of the packets that were read, back to back
    std::uint32_t checksum = 1;  ///< zlib's Adler-32 of those bytes
    eBytes firstDictionary;      ///< the first dictionary packet among them; empty without one
};

struct eLoadedLogFile {
    wxString path;
    eLogHeader header{};  ///< all zero for a fixed-record log
    eLapSource lapSource = eLapSource::Device;
    eLogFileSpan span;

    /// The lines that its laps come from, or would in another type of project. Another log may bring other ones.
    std::optional<eLogLines> lines;

    /// The packet log reader fills both.
    eKeptPackets packets;
    int packetCount = 0;

    /// What its side file would hold right after it was loaded without one; empty where it had one.
    eBytes sideFileAsLoaded;

    /// Memory ran out while its side file was read: the file is set aside before it would be written over.
    bool isSideFileUnread = false;

    /// The side file as it was last read whole or written: while it is so, it is known to be readable.
    std::optional<eFileStamp> sideFileStamp;

    [[nodiscard]] bool isPacketLog() const { return header != eLogHeader{}; }

    /// With the extension, without the folder.
    [[nodiscard]] wxString fileName() const;
};

/// What panes call a log: "A" for the first, "B" for the second.
[[nodiscard]] inline wxString logLetter(int fileIndex)
{
    return wxString(wxUniChar('A' + fileIndex));
}

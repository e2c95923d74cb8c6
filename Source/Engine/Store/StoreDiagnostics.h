// The figures and texts of the two information boxes over the graph log, and the store's traces.
#pragma once

#include <array>
#include <cstdint>

#include <wx/string.h>

class eLogStore;

struct eStoreStatistics {
    int ticks = 0;
    int channels = 0;
    int buffers = 0;
    int pages = 0;
    std::int64_t sampleBytes = 0;
    std::int64_t packetBytes = 0;

    /// Traces when pages are alive that the store does not hold.
    [[nodiscard]] static eStoreStatistics of(const eLogStore& store);

    /// The lines of the memory box: time, d-memory, p-memory, channels, buffers, pages.
    [[nodiscard]] std::array<wxString, 6> texts() const;
};

/// Traces a memory summary once for every five minutes by which the tick line has grown. Whoever paints the memory
/// box keeps one.
class eMemoryTrace {
public:
    void update(const eStoreStatistics& statistics);

private:
    int m_lastMark = 0;
};

/// The text of the firmware box: one line for each log, empty without one.
[[nodiscard]] wxString firmwareInfoText(const eLogStore& store);

void dumpLaps(const eLogStore& store);

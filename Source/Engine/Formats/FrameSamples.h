// Unpacks the samples of frames into the log store, at its `tickCount`.
//
// A frame holds its samples time after time, but they are unpacked channel after channel: each channel's buffer is
// then looked up once a frame. Ids without a slot, and samples of another width than their slot's, are passed over.
#pragma once

#include "Engine/Formats/LogRequest.h"
#include "Engine/Store/Dictionary/PacketIds.h"

#include <memory>

class eLogBuffer;
class eLogChannelData;

/// Where the samples of data frames with one list of entries go, worked out once for the list: a device sends the
/// same few lists over and over. For each channel it keeps where its samples lie in the frame and the buffer that it
/// continues, so that a frame costs little more than copying its samples.
class eDataFramePlan {
public:
    explicit eDataFramePlan(eByteSpan entries, int wideIdStart);

    [[nodiscard]] bool isFor(eByteSpan entries, int wideIdStart) const
    {
        return wideIdStart == m_wideIdStart &&
               std::equal(entries.begin(), entries.end(), m_entries.begin(), m_entries.end());
    }

    /// Stores the samples of a checked frame with these entries, which begin at `samples`. Returns how many bytes
    /// they take; the custom items follow. The ids must map to the slots that they did when the plan was made.
    std::size_t store(eByteSpan samples, const eIdRemap& idRemap);

    /// The samples of one channel in every frame.
    struct eTrack {
        eLogChannelData* channel = nullptr;
        eLogBuffer* buffer = nullptr;  ///< the one it continues; none where that must be asked for
        int width = 0;                 ///< of a sample, in bytes
        int frequencyIndex = 0;
        int offset = 0;  ///< of the first sample in the frame's samples
        int stride = 0;  ///< from one sample to the next
        int count = 0;   ///< samples a frame
        int end = 0;     ///< behind the last sample's bytes
    };

private:
    /// Finds the channels of the entries' ids again.
    void build(const eIdRemap& idRemap);

    eBytes m_entries;
    int m_wideIdStart;
    std::size_t m_sampleBytes = 0;

    /// In the order of the entries. Where no two name one channel, the tracks are sorted by width, each channel may
    /// continue its buffer without asking, and `m_widthEnds` tells where each width's tracks end: 1, 2, 4, 16 bytes.
    std::vector<eTrack> m_tracks;
    bool m_isSorted = false;
    std::array<std::size_t, 4> m_widthEnds{};

    std::uint64_t m_changeCount = 0;  ///< the channel records' when the tracks were last used
    int m_logWindow = -1;             ///< the ticks by `kLogStartAlignment` at which they were last used
};

/// The plans of the lists of entries that one file has used, a few dozen at most.
class eDataFramePlans {
public:
    eDataFramePlans() = default;
    ~eDataFramePlans() = default;

    // A copy starts without plans: they are only worked out ahead.
    eDataFramePlans(const eDataFramePlans&) {}
    eDataFramePlans& operator=(const eDataFramePlans&)
    {
        clear();
        return *this;
    }
    eDataFramePlans(eDataFramePlans&&) = default;
    eDataFramePlans& operator=(eDataFramePlans&&) = default;

    [[nodiscard]] eDataFramePlan& planFor(eByteSpan entries, int wideIdStart);

    /// Once the ids may map to other slots.
    void clear() { m_plans.clear(); }

private:
    std::vector<std::unique_ptr<eDataFramePlan>> m_plans;  ///< the one used last first
};

/// The logger's own channels, which take samples at every frame: one each at 25 Hz, and the twenty ticks of the frame
/// counted at 500 Hz. Each keeps the buffer that it continues, as the tracks of a plan do.
class eLoggerSamples {
public:
    static constexpr std::size_t kSlowChannels = 5;

    /// Stores at the store's `tickCount`, into the slots that the registry gives the logger's channels now: the
    /// values of packets and bytes a frame, kilobytes a second, condition and sequence, then the tick counter.
    void store(const std::array<std::uint16_t, kSlowChannels>& values);

private:
    struct ePoint {
        int slot = -1;
        eLogChannelData* channel = nullptr;  ///< none for a channel that the registry lacks
        eLogBuffer* buffer = nullptr;
    };

    [[nodiscard]] eLogBuffer& bufferOf(ePoint& point, int frequencyIndex, int tick) const;

    std::array<ePoint, kSlowChannels + 1> m_points{};
    bool m_mayContinue = false;  ///< no two share a slot
    std::uint64_t m_changeCount = 0;
    int m_logWindow = -1;
};

/// Of `data` that ends too early, the whole samples are stored.
void storeProfileFrameRuns(const eFrameLayout& layout, eByteSpan data, const eIdRemap& idRemap);

// What the log store must hold after some logs were read, worked out sample by sample from the store's own rules for
// buffers: a sample continues its channel's last buffer, a short gap is filled with the last sample, and a long gap,
// a step back, another rate or another log opens a new buffer. The generators of logs keep their account in it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// A scalar sample as the store reads it back, or the 16 bytes of an array sample.
struct eExpectedSample {
    int value = 0;
    std::array<std::uint8_t, 16> bytes{};

    bool operator==(const eExpectedSample&) const = default;
};

class eExpectedStore {
public:
    /// Every channel that the logs may have; those that get no sample must have none in the store either.
    /// `sampleBytes` is 1, 2, 4 or 16.
    void declare(const std::string& name, int sampleBytes);

    /// The log to which the next samples belong: 0 for the first one read.
    void beginLog(int log) { m_log = log; }

    /// Samples that follow each other at the rate, the first at `tick`, as one call of the store's `bufferFor` and
    /// appends behind it.
    void append(const std::string& name, int frequencyIndex, int tick, const std::vector<eExpectedSample>& samples);

    /// The same without looking for a buffer: the samples go on the channel's buffer in this log at this rate, or a
    /// new one at `tick`.
    void continueOrOpen(const std::string& name, int frequencyIndex, int tick,
                        const std::vector<eExpectedSample>& samples);

    /// Compares with what theLogStore holds under the names of theLogMap. Empty when they agree; otherwise the
    /// first difference, in words.
    [[nodiscard]] std::string differenceFromStore() const;

private:
    struct eBuffer {
        int log = 0;
        int startTick = 0;
        int frequencyIndex = 0;
        std::vector<eExpectedSample> samples;

        [[nodiscard]] int endTick() const;
    };

    struct eChannel {
        int sampleBytes = 0;
        std::vector<eBuffer> buffers;
    };

    eChannel& channel(const std::string& name);
    eBuffer& openBuffer(eChannel& channel, int frequencyIndex, int tick);

    std::map<std::string, eChannel> m_channels;
    int m_log = 0;
};

/// Ticks from one sample to the next at each frequency index.
inline constexpr std::array<int, 10> kTicksPerSample{1, 2, 4, 5, 10, 20, 25, 50, 100, 500};

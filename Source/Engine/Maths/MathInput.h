// The channels that formulas and reports read, as blocks of physical values.
#pragma once

#include "Engine/Channels/LogChannel.h"
#include "Engine/Maths/MathFunctions.h"
#include "Engine/Store/ChannelReader.h"

#include <optional>

struct eLogFileSpan;

/// A channel or bit, with the conversion from its own unit to the wanted one.
struct eMathInput {
    eChannelId id = kNoChannel;  ///< never an alias; `kNoChannel` for an alias that stands for nothing at present
    double factor = 1;
    double shift = 0;

    bool operator==(const eMathInput&) const = default;
};

/// The channel, bit or alias of that name, ignoring case, in its own unit.
[[nodiscard]] std::optional<eMathInput> findMathInput(const wxString& name);

/// The same channel in another unit of its quantity, called by any of the unit's names. None for any other text.
[[nodiscard]] std::optional<eMathInput> inUnit(eMathInput input, const wxString& unit);

/// Like every reader, it must not outlive a change of the channel's samples.
class eMathInputReader {
public:
    explicit eMathInputReader(const eMathInput& input);

    /// The tick of the log's first sample; none when the log lacks the channel. Before it, a read gives what an
    /// earlier log ended with.
    [[nodiscard]] std::optional<int> firstTickIn(const eLogFileSpan& log) const;

    /// Fills the first `count` values of `block`: the sample at or before `firstTick`, and every `tickStep` after it.
    void read(int firstTick, int tickStep, int count);
    [[nodiscard]] const eMathBlock& block() const { return m_block; }

private:
    eMathInput m_input;
    eScaling m_scaling;
    eChannelReader m_reader;
    eMathBlock m_block{};
};

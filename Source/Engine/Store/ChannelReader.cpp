#include "Engine/Store/ChannelReader.h"

#include "Engine/Base/Trace.h"
#include "Engine/Channels/AliasLookup.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Store/LogStore.h"

namespace {

/// How many of `available` reads, `step` ticks apart from `tick` on, come before `limit`.
std::size_t readsBefore(std::int64_t limit, std::int64_t tick, int step, std::size_t available)
{
    return std::min(available, static_cast<std::size_t>((limit - tick + step - 1) / step));
}

/// Reads one buffer from `tick` on, holding its last sample.
void resample(const eLogBuffer& buffer, int tick, int step, std::span<int> values)
{
    if (step == buffer.interval()) {
        const int first = buffer.indexAt(tick);
        const std::size_t stored = std::min<std::size_t>(values.size(), buffer.count() - first);
        buffer.read(first, values.first(stored));
        std::fill(values.subspan(stored).begin(), values.end(), values[stored - 1]);
        return;
    }

    std::int64_t position = tick;
    std::int64_t heldUntil = tick;
    int held = 0;
    for (int& value : values) {
        if (position >= heldUntil) {
            const int index = buffer.indexAt(clampToInt(position));
            held = buffer.sample(index);
            heldUntil = index + 1 < buffer.count() ? buffer.tickOf(index + 1) : kEndOfTime;
        }
        value = held;
        position += step;
    }
}

/// The range to show for a channel before any sample is known.
eRawRange nominalRawRange(const eLogChannel& channel)
{
    const eScaling scaling = channel.scaling();
    if (!channel.hasFixedRange()) {
        constexpr double kFinestStep = 1000;  // a thousandth of the unit
        return {0, std::max(1, ceilToInt(scaling.divider / kFinestStep))};
    }
    return {floorToInt(static_cast<float>(scaling.toRaw(channel.fixedMin))),
            ceilToInt(static_cast<float>(scaling.toRaw(channel.fixedMax)))};
}

}  // namespace

const eLogChannelData& eChannelReader::noData()
{
    static const eLogChannelData empty(eSampleWidth::Bits16, false);
    return empty;
}

void eChannelReader::open(eChannelId id, int defaultValue)
{
    reset();
    m_channelId = resolveAlias(id);
    m_defaultValue = isBitId(id) ? defaultValue & 1 : defaultValue;
    if (const eLogChannelData* samples = theLogStore.samplesOf(m_channelId))
        m_data = samples;
    seek(m_data->firstSampleTick());
}

void eChannelReader::openByName(const wxString& name, int defaultValue)
{
    open(theLogMap.findChannelIndex(name), defaultValue);
}

bool eChannelReader::seek(int tick)
{
    const int index = m_data->filledBufferIndexAt(tick);
    if (index < 0)
        return false;
    m_buffer = &m_data->buffer(index);
    m_from = m_buffer->startTick();
    m_until = m_data->firstSampleTick(index + 1);
    return true;
}

void eChannelReader::readValues(int firstTick, int tickStep, std::span<int> values)
{
    for (std::int64_t tick = firstTick; !values.empty();) {
        const bool hasSample = moveTo(clampToInt(tick));
        const int limit = hasSample ? m_until : m_data->firstSampleTick();
        const std::span<int> run =
            limit == kEndOfTime ? values : values.first(readsBefore(limit, tick, tickStep, values.size()));
        if (!hasSample) {
            std::fill(run.begin(), run.end(), m_defaultValue);
        } else {
            resample(*m_buffer, clampToInt(tick), tickStep, run);
            if (isBitId(m_channelId)) {
                for (int& value : run)
                    value = value >> channelBit(m_channelId) & 1;
            }
        }
        values = values.subspan(run.size());
        tick += std::ssize(run) * tickStep;
    }
}

eArraySample eChannelReader::arrayValueAtTick(int tick)
{
    if (m_data->width() == eSampleWidth::Array && moveTo(tick))
        return m_buffer->arraySample(m_buffer->indexAt(tick));
    eArraySample sample;
    sample.fill(static_cast<std::uint8_t>(m_defaultValue));
    return sample;
}

eSampleTicks eChannelReader::sampleTicksAround(int tick)
{
    if (!moveTo(tick))
        return {};
    const int index = m_buffer->indexAt(tick);
    return {m_buffer->tickOf(index), m_buffer->tickOf(index + 1)};
}

int eChannelReader::bufferIndexAt(int tick) const
{
    return bufferCount() == 0 ? -1 : std::max(m_data->bufferIndexAt(tick), 0);
}

int eChannelReader::endTick() const
{
    return bufferCount() == 0 ? 0 : m_data->buffers().back()->endTick();
}

eRawRange eChannelReader::displayRawRange() const
{
    eRawRange range = rawRange();
    if (range.isEmpty() || channel().hasFixedRange())
        range.include(nominalRawRange(channel()));
    if (range.minimum >= range.maximum) {
        range.minimum = std::min(range.minimum, std::numeric_limits<int>::max() - 1);
        range.maximum = range.minimum + 1;
    }
    return range;
}

eLogChannel& eChannelReader::channel() const
{
    return theLogMap.channel(m_channelId);
}

wxString eChannelReader::channelName() const
{
    return channelDisplayName(m_channelId, true);
}

void eChannelReader::dumpBuffers() const
{
    constexpr const char* kRule = "===============================\n";
    debugTrace(kRule);
    debugTrace("dumpBuffers: '%s' -- %i buffer(s)\n", channel().name, bufferCount());
    for (int index = 0; index < bufferCount(); ++index) {
        const eLogBuffer& buffer = m_data->buffer(index);
        debugTrace("  - #%i: count=%i, freq=%i Hz (%i), range=[%i, %i)\n", index, buffer.count(),
                   theFrequencyHz[buffer.frequencyIndex()], buffer.frequencyIndex(), buffer.startTick(),
                   buffer.endTick());
    }
    debugTrace(kRule);
}

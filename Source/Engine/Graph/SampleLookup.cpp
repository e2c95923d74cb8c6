#include "Engine/Graph/SampleLookup.h"

#include "Engine/Channels/LogMap.h"
#include "Engine/Store/LogStore.h"

namespace {

const eLogBuffer* bufferAt(const eLogChannelData* data, int tick)
{
    const int index = data ? theLogStore.bufferInForceAt(*data, tick) : -1;
    return index >= 0 ? &data->buffer(index) : nullptr;
}

}  // namespace

std::optional<eArraySample> findSegmentItemAtTick(const eLogChannelData* data, int tick)
{
    const eLogBuffer* buffer = bufferAt(data, tick);
    if (!buffer || buffer->width() != eSampleWidth::Array)
        return std::nullopt;
    return buffer->arraySample(buffer->indexAt(tick));
}

double readChannelValueAtTick(const eLogChannelData* data, eChannelId id, int tick, int filterSamples)
{
    const eLogBuffer* buffer = bufferAt(data, tick);
    if (!buffer)
        return kNoSample;
    const int last = buffer->indexAt(tick);
    const int count = std::max(filterSamples, 1);
    std::int64_t sum = 0;
    for (int back = 0; back < count; ++back)
        sum += readRawSample(*buffer, id, std::max(last - back, 0));
    return static_cast<double>(sum) / count;
}

void resampleChannel(const eChannelRef& ref, std::vector<double>& values, float& divider, int element)
{
    values.assign(theLogStore.tickCount, kNoSample);
    const eChannelId id = ref.target();
    const eScaling scaling = id == kNoChannel ? eScaling{} : theLogMap.channel(id).scaling();
    divider = static_cast<float>(scaling.divider);

    const eLogChannelData* data = theLogStore.samplesOf(id);
    const bool wantsByte = element >= 0 && element < kScalarElement;
    if (!data || (wantsByte && data->width() != eSampleWidth::Array))
        return;

    const auto valueOf = [&](const eLogBuffer& buffer, int index) -> double {
        if (wantsByte)
            return scaling.toPhysical(buffer.arraySample(index)[element]);
        const int raw = readRawSample(buffer, id, index);
        return isBitId(id) ? raw : scaling.toPhysical(raw);
    };
    for (const auto& buffer : data->buffers()) {
        for (int index = 0; index < buffer->count(); ++index) {
            if (const int tick = buffer->tickOf(index); tick >= 0 && tick < theLogStore.tickCount)
                values[tick] = valueOf(*buffer, index);
        }
    }
}

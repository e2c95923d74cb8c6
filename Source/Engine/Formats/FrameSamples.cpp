#include "Engine/Formats/FrameSamples.h"

#include "Engine/Store/LogStore.h"

namespace {

/// The callers have made sure that the bytes are there. This is the innermost loop of loading a log.
template <typename Sample>
Sample sampleAt(const std::uint8_t* bytes)
{
    if constexpr (std::is_same_v<Sample, eArraySample>) {
        eArraySample sample;
        std::copy_n(bytes, sample.size(), sample.begin());
        return sample;
    } else if constexpr (sizeof(Sample) == 4) {
        return static_cast<Sample>(sampleAt<std::uint16_t>(bytes)) << 16 | sampleAt<std::uint16_t>(bytes + 2);
    } else if constexpr (sizeof(Sample) == 2) {
        return static_cast<Sample>(bytes[0] << 8 | bytes[1]);
    } else {
        return bytes[0];
    }
}

/// Stores `count` samples, the i-th of which lies at `first + offsetOf(i)`.
template <typename Sample, typename Offset>
void storeSamples(eLogChannelData& channel, int frequencyIndex, const std::uint8_t* first, int count, Offset offsetOf)
{
    eLogBuffer& buffer = channel.bufferFor(frequencyIndex, theLogStore.tickCount);
    if (count == 1)
        buffer.append(sampleAt<Sample>(first + offsetOf(0)));
    else
        buffer.appendEach<Sample>(count, [&](int index) { return sampleAt<Sample>(first + offsetOf(index)); });
}

eLogChannelData* channelOf(int id, const eIdRemap& idRemap)
{
    const int slot = idRemap[id];
    return slot < kChannelSlotCount ? &theLogStore.ensureChannelData(slot) : nullptr;
}

/// Returns the first id behind the channels of this width. A channel of this width that the run cuts off at its end
/// is passed over with the ids that the run holds of it; a channel of another width is left to the caller.
template <typename Sample>
int storeChannelsOfWidth(eIdRun run, int id, eByteSpan data, const eIdRemap& idRemap)
{
    constexpr int kBytes = sizeof(Sample);
    constexpr int kBytesPerId = std::min(kBytes, 2);
    constexpr int kIds = kBytes / kBytesPerId;
    const int count = run.samplesPerFrame();
    const auto offsetOf = [stride = run.idCount * kBytesPerId](int index) { return index * stride; };

    const int endId = run.firstId + run.idCount;
    for (; id < endId; id += kIds) {
        eLogChannelData* channel = channelOf(id, idRemap);
        if (!channel || static_cast<int>(channel->width()) != kBytes)
            return id;
        if (id + kIds > endId)
            return endId;
        storeSamples<Sample>(*channel, run.frequencyIndex, &data[(id - run.firstId) * kBytesPerId], count, offsetOf);
    }
    return endId;
}

template <typename Sample>
void storeProfileRun(const eSampleRun& run, eByteSpan data, const eIdRemap& idRemap)
{
    constexpr int kBytes = sizeof(Sample);
    constexpr int kIds = kBytes == 4 ? 2 : 1;
    const auto offsetOf = [&](int index) { return run.offsets[index]; };

    int count = run.samplesPerFrame();
    const int endId = run.firstId + run.idCount;
    for (int id = run.firstId, offset = 0; id < endId; id += kIds, offset += kBytes) {
        while (offset + offsetOf(count - 1) + kBytes > static_cast<int>(data.size())) {
            if (--count == 0)
                return;
        }
        eLogChannelData* channel = channelOf(id, idRemap);
        if (channel && static_cast<int>(channel->width()) == kBytes)
            storeSamples<Sample>(*channel, run.frequencyIndex, &data[offset], count, offsetOf);
    }
}

}  // namespace

void storeDataFrameRun(const eIdRun& run, int bytesPerId, eByteSpan data, const eIdRemap& idRemap)
{
    for (int id = run.firstId; id < run.firstId + run.idCount;) {
        const eLogChannelData* channel = channelOf(id, idRemap);
        if (!channel || (channel->width() == eSampleWidth::Bits8) != (bytesPerId == 1)) {
            ++id;
            continue;
        }
        switch (channel->width()) {
        case eSampleWidth::Bits8: id = storeChannelsOfWidth<std::uint8_t>(run, id, data, idRemap); break;
        case eSampleWidth::Bits16: id = storeChannelsOfWidth<std::uint16_t>(run, id, data, idRemap); break;
        case eSampleWidth::Bits32: id = storeChannelsOfWidth<std::uint32_t>(run, id, data, idRemap); break;
        case eSampleWidth::Array: id = storeChannelsOfWidth<eArraySample>(run, id, data, idRemap); break;
        }
    }
}

void storeProfileFrameRuns(const eFrameLayout& layout, eByteSpan data, const eIdRemap& idRemap)
{
    for (const eSampleRun& run : layout.runs) {
        if (run.sampleBytes == 4)
            storeProfileRun<std::uint32_t>(run, data, idRemap);
        else if (run.sampleBytes == 2)
            storeProfileRun<std::uint16_t>(run, data, idRemap);
        else
            storeProfileRun<std::uint8_t>(run, data, idRemap);
    }
}

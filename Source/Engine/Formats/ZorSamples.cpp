#include "Engine/Formats/ZorSamples.h"

#include "Engine/Channels/Ticks.h"
#include "Engine/Store/LogStore.h"

namespace {

using eFrameSpan = std::span<const eZorFrame>;

/// So many frames stay in the processor's cache while one channel after another is taken from them.
constexpr std::size_t kFramesPerBatch = 128;

int frameFrequency(const eZorFrame& frame, eZorModel model)
{
    if (model != eZorModel::Lite)
        return kFrequency25Hz;
    return isFastLiteFrame(frame) ? kFrequency20Hz : kFrequency10Hz;
}

int novaV3Frequency(int samplesPerFrame)
{
    switch (samplesPerFrame) {
    case 2: return kFrequency50Hz;
    case 4: return kFrequency100Hz;
    case 10: return kFrequency250Hz;
    default: return kFrequency25Hz;
    }
}

int valueAt(const eZorFrame& frame, int offset, const eZorFrameChannel& channel)
{
    const int element = channel.isByte ? frame[offset] : frame[offset] | frame[offset + 1] << 8;
    const int range = 1 << (channel.bitWidth > 0 ? channel.bitWidth : channel.elementBits());
    int value = element >> channel.bitShift & (range - 1);
    if (channel.isSigned && value >= range / 2)
        value -= range;
    return channel.isPercent7 ? value * 100 / 127 : value;
}

/// Only the ZOR NOVA V3 has several elements in a frame; the older models repeat the first.
void unpack(eFrameSpan frames, const eZorFrameChannel& channel, eZorModel model, std::vector<int>& values)
{
    const int stride = model == eZorModel::NovaV3 ? channel.elementBytes() : 0;
    values.clear();
    for (const eZorFrame& frame : frames)
        for (int element = 0; element < channel.count; ++element)
            values.push_back(valueAt(frame, channel.offset + element * stride, channel));
}

}  // namespace

void eZorFrameStore::storeFramesOfOneRate(eFrameSpan frames, int frequency)
{
    // A run of one rate keeps its buffers: some channels take more ticks a frame than the frame itself.
    if (frequency != m_frequency) {
        m_frequency = frequency;
        m_targets.clear();
        for (const eZorFrameChannel& channel : m_channels) {
            if (channel.count == 0)
                continue;
            const int own = m_model == eZorModel::NovaV3 ? novaV3Frequency(channel.count) : frequency;
            m_targets.emplace_back(&channel,
                                   &theLogStore.ensureChannelData(channel.slot).bufferFor(own, theLogStore.tickCount));
        }
    }

    for (std::size_t first = 0; first < frames.size(); first += kFramesPerBatch) {
        const eFrameSpan batch = frames.subspan(first, std::min(kFramesPerBatch, frames.size() - first));
        for (const auto& [channel, buffer] : m_targets) {
            unpack(batch, *channel, m_model, m_values);
            buffer->appendValues(m_values);
        }
    }
    theLogStore.tickCount += static_cast<int>(frames.size()) * theTicksPerSample[frequency];
}

void eZorFrameStore::store(eFrameSpan frames)
{
    while (!frames.empty()) {
        const int frequency = frameFrequency(frames.front(), m_model);
        const auto change = std::find_if(frames.begin(), frames.end(), [&](const eZorFrame& frame) {
            return frameFrequency(frame, m_model) != frequency;
        });
        storeFramesOfOneRate({frames.begin(), change}, frequency);
        frames = {change, frames.end()};
    }
}

void storeZorFrames(eFrameSpan frames, std::span<const eZorFrameChannel> channels, eZorModel model)
{
    eZorFrameStore(channels, model).store(frames);
}

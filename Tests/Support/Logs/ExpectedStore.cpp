#include "Support/Logs/ExpectedStore.h"

#include "Engine/Base/Text.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Store/LogStore.h"

#include <sstream>
#include <stdexcept>

namespace {

constexpr int kLongGap = 500;       // ticks: from here on a gap is not filled
constexpr int kTenHertz = 7;        // frequency index
constexpr int kTenHertzSlack = 10;  // ticks that a 10 Hz sample may come early or late

std::string sampleText(const eExpectedSample& sample, int sampleBytes)
{
    if (sampleBytes != 16)
        return std::to_string(sample.value);
    std::ostringstream text;
    for (const std::uint8_t byte : sample.bytes)
        text << static_cast<int>(byte) << ' ';
    return text.str();
}

}  // namespace

int eExpectedStore::eBuffer::endTick() const
{
    return startTick + static_cast<int>(samples.size()) * kTicksPerSample.at(frequencyIndex);
}

void eExpectedStore::declare(const std::string& name, int sampleBytes)
{
    eChannel& declared = m_channels[name];
    if (declared.sampleBytes != 0 && declared.sampleBytes != sampleBytes)
        throw std::logic_error("A generator gave " + name + " two widths.");
    declared.sampleBytes = sampleBytes;
}

eExpectedStore::eChannel& eExpectedStore::channel(const std::string& name)
{
    const auto found = m_channels.find(name);
    if (found == m_channels.end())
        throw std::logic_error("A generator did not declare " + name + ".");
    return found->second;
}

eExpectedStore::eBuffer& eExpectedStore::openBuffer(eChannel& channel, int frequencyIndex, int tick)
{
    return channel.buffers.emplace_back(eBuffer{m_log, tick, frequencyIndex, {}});
}

void eExpectedStore::append(const std::string& name, int frequencyIndex, int tick,
                            const std::vector<eExpectedSample>& samples)
{
    eChannel& into = channel(name);
    const auto target = [&]() -> eBuffer& {
        if (into.buffers.empty())
            return openBuffer(into, frequencyIndex, tick);
        eBuffer& last = into.buffers.back();
        const int slack = frequencyIndex == kTenHertz ? kTenHertzSlack : 0;
        const int gap = tick - last.endTick();
        if (last.log != m_log || last.frequencyIndex != frequencyIndex || gap < -slack || gap >= kLongGap ||
            last.samples.empty())
            return openBuffer(into, frequencyIndex, tick);
        // The last sample is repeated until the next one lies at or just behind `tick`.
        for (int at = last.endTick() + slack; at < tick; at += kTicksPerSample.at(frequencyIndex))
            last.samples.push_back(last.samples.back());
        return last;
    };
    eBuffer& buffer = target();
    buffer.samples.insert(buffer.samples.end(), samples.begin(), samples.end());
}

void eExpectedStore::continueOrOpen(const std::string& name, int frequencyIndex, int tick,
                                    const std::vector<eExpectedSample>& samples)
{
    eChannel& into = channel(name);
    if (into.buffers.empty() || into.buffers.back().log != m_log ||
        into.buffers.back().frequencyIndex != frequencyIndex)
        openBuffer(into, frequencyIndex, tick);
    std::vector<eExpectedSample>& buffer = into.buffers.back().samples;
    buffer.insert(buffer.end(), samples.begin(), samples.end());
}

std::string eExpectedStore::differenceFromStore() const
{
    for (const auto& [name, expected] : m_channels) {
        std::vector<const eBuffer*> wanted;
        for (const eBuffer& buffer : expected.buffers) {
            if (!buffer.samples.empty())
                wanted.push_back(&buffer);
        }
        const eChannelId slot = theLogMap.findChannelIndex(fromUtf8(name));
        const eLogChannelData* data = slot < kChannelSlotCount ? theLogStore.channelData(slot) : nullptr;
        std::vector<const eLogBuffer*> found;
        if (data) {
            for (const auto& buffer : data->buffers()) {
                if (buffer->count() > 0)
                    found.push_back(buffer.get());
            }
        }

        std::ostringstream difference;
        difference << name << ": ";
        if (data && !found.empty() && static_cast<int>(data->width()) != expected.sampleBytes) {
            difference << "samples of " << static_cast<int>(data->width()) << " bytes in place of "
                       << expected.sampleBytes;
            return difference.str();
        }
        for (std::size_t index = 0; index < std::max(wanted.size(), found.size()); ++index) {
            const auto where = [&] { difference << "buffer " << index << " of " << wanted.size() << ": "; };
            if (index >= found.size()) {
                where();
                difference << "missing, expected from tick " << wanted[index]->startTick << " at frequency index "
                           << wanted[index]->frequencyIndex << " with " << wanted[index]->samples.size()
                           << " samples, the first " << sampleText(wanted[index]->samples[0], expected.sampleBytes);
                return difference.str();
            }
            const eLogBuffer& buffer = *found[index];
            if (index >= wanted.size()) {
                where();
                difference << "unexpected, from tick " << buffer.startTick() << " at frequency index "
                           << buffer.frequencyIndex() << " with " << buffer.count() << " samples";
                return difference.str();
            }
            const eBuffer& want = *wanted[index];
            if (buffer.startTick() != want.startTick || buffer.frequencyIndex() != want.frequencyIndex ||
                buffer.count() != static_cast<int>(want.samples.size())) {
                where();
                difference << "from tick " << buffer.startTick() << " at frequency index " << buffer.frequencyIndex()
                           << " with " << buffer.count() << " samples, expected from " << want.startTick << " at "
                           << want.frequencyIndex << " with " << want.samples.size();
                return difference.str();
            }
            for (int sample = 0; sample < buffer.count(); ++sample) {
                eExpectedSample stored;
                if (expected.sampleBytes == 16)
                    stored.bytes = buffer.arraySample(sample);
                else
                    stored.value = buffer.sample(sample);
                if (stored != want.samples[sample]) {
                    where();
                    difference << "sample " << sample << " (tick " << buffer.tickOf(sample) << ") is "
                               << sampleText(stored, expected.sampleBytes) << ", expected "
                               << sampleText(want.samples[sample], expected.sampleBytes);
                    return difference.str();
                }
            }
        }
    }
    return {};
}

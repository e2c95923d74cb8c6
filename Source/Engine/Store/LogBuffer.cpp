#include "Engine/Store/LogBuffer.h"

#include "Engine/Channels/Ticks.h"

namespace {

bool hasAbsentElement(const eArraySample& sample)
{
    for (std::size_t i = 0; i < sample.size(); i += 2) {
        if (sample[i] == 255 && sample[i + 1] == 0)
            return true;
    }
    return false;
}

}  // namespace

eLogBuffer::eLogBuffer(int startTick, int frequencyIndex, eSampleWidth width, bool isSigned)
    : m_startTick(startTick), m_interval(theTicksPerSample[frequencyIndex]), m_frequencyIndex(frequencyIndex),
      m_width(width), m_isSigned(isSigned)
{
}

void eLogBuffer::addPage()
{
    m_next = m_pages.emplace_back(std::make_unique_for_overwrite<ePage>())->bytes;
    m_pageEnd = m_next + kPageBytes;
}

template <typename Sample>
void eLogBuffer::readAs(int firstIndex, std::span<int> values) const
{
    std::size_t offset = firstIndex * sizeof(Sample);
    while (!values.empty()) {
        const std::uint8_t* place = m_pages[offset / kPageBytes]->bytes + offset % kPageBytes;
        const std::size_t taken = std::min(values.size(), (kPageBytes - offset % kPageBytes) / sizeof(Sample));
        for (int& value : values.first(taken)) {
            Sample stored;
            std::memcpy(&stored, place, sizeof(Sample));
            value = stored;  // NOLINT(bugprone-signed-char-misuse): a signed byte is a number here
            place += sizeof(Sample);
        }
        values = values.subspan(taken);
        offset += taken * sizeof(Sample);
    }
}

void eLogBuffer::read(int firstIndex, std::span<int> values) const
{
    switch (m_width) {
    case eSampleWidth::Bits8:
        return m_isSigned ? readAs<std::int8_t>(firstIndex, values) : readAs<std::uint8_t>(firstIndex, values);
    case eSampleWidth::Bits16:
        return m_isSigned ? readAs<std::int16_t>(firstIndex, values) : readAs<std::uint16_t>(firstIndex, values);
    case eSampleWidth::Bits32: return readAs<std::int32_t>(firstIndex, values);
    case eSampleWidth::Array: std::fill(values.begin(), values.end(), 0);
    }
}

eRawRange eLogBuffer::range() const
{
    m_range.include(rangeOf(m_rangedCount, m_count));
    m_rangedCount = m_count;
    return m_range;
}

eRawRange eLogBuffer::rangeOf(int first, int end) const
{
    eRawRange result;
    if (m_width == eSampleWidth::Array) {
        for (int index = first; index < end; ++index) {
            if (const eArraySample sample = arraySample(index); !hasAbsentElement(sample))
                result.include({arraySampleMin(sample), arraySampleMax(sample)});
        }
        return result;
    }

    constexpr int kBlockSize = 1024;
    std::array<int, kBlockSize> storage;
    for (; first < end; first += kBlockSize) {
        const std::span<int> block = std::span(storage).first(std::min(end - first, kBlockSize));
        read(first, block);
        for (const int value : block)
            result.include({value, value});
    }
    return result;
}

void eLogBuffer::appendValues(std::span<const int> values)
{
    const int count = static_cast<int>(values.size());
    const auto valueAt = [values](int index) { return values[index]; };
    switch (m_width) {
    case eSampleWidth::Bits8: return appendEach<std::uint8_t>(count, valueAt);
    case eSampleWidth::Bits16: return appendEach<std::uint16_t>(count, valueAt);
    case eSampleWidth::Bits32: return appendEach<std::int32_t>(count, valueAt);
    case eSampleWidth::Array: break;
    }
}

void eLogBuffer::repeatLastSample(int times)
{
    const auto repeat = [&]<typename Sample>(Sample last) { appendEach<Sample>(times, [&](int) { return last; }); };
    switch (m_width) {
    case eSampleWidth::Bits8: return repeat(load<std::uint8_t>(m_count - 1));
    case eSampleWidth::Bits16: return repeat(load<std::uint16_t>(m_count - 1));
    case eSampleWidth::Bits32: return repeat(load<std::int32_t>(m_count - 1));
    case eSampleWidth::Array: return repeat(arraySample(m_count - 1));
    }
}

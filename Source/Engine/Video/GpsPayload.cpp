#include "Engine/Video/GpsPayload.h"

#include "Engine/Base/ByteReader.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr char kNested = 0;
constexpr int kMaxDepth = 8;
constexpr std::size_t kAlignment = 4;

constexpr std::size_t kElements = 5;
constexpr std::size_t kLatitudeElement = 0;
constexpr std::size_t kLongitudeElement = 1;
constexpr std::size_t kSpeedElement = 3;

struct eEntry {
    std::string_view key;
    char type = 0;
    std::size_t repeat = 0;
    eByteSpan data;
};

std::optional<eEntry> nextEntry(eByteReader& input)
{
    eEntry entry;
    entry.key = asText(input.bytes(4));
    entry.type = static_cast<char>(input.u8());
    const std::size_t size = input.u8();
    entry.repeat = input.u16();
    entry.data = input.bytes(size * entry.repeat);
    if (!input.ok())
        return std::nullopt;
    input.skip(std::min(input.remaining(), (kAlignment - entry.data.size() % kAlignment) % kAlignment));
    return entry;
}

std::optional<double> readNumber(eByteReader& input, char type)
{
    switch (type) {
    case 'b': return input.s8();
    case 'B': return input.u8();
    case 's': return input.s16();
    case 'S': return input.u16();
    case 'l': return input.s32();
    case 'L': return input.u32();
    case 'j': return static_cast<double>(input.s64());
    case 'J': return static_cast<double>(input.u64());
    case 'f': return input.f32();
    case 'd': return input.f64();
    default: return std::nullopt;
    }
}

/// None unless the entry is whole numbers of a known type.
std::vector<double> numbersOf(const eEntry& entry)
{
    std::vector<double> numbers;
    for (eByteReader input(entry.data); input.remaining() > 0;) {
        const std::optional<double> number = readNumber(input, entry.type);
        if (!number || !input.ok())
            return {};
        numbers.push_back(*number);
    }
    return numbers;
}

void appendFixes(const eEntry& samples, const std::vector<double>& divisors, std::vector<eCameraFix>& fixes)
{
    std::vector<double> numbers = numbersOf(samples);
    if (numbers.size() != samples.repeat * kElements || (divisors.size() != 1 && divisors.size() != kElements))
        return;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const double divisor = divisors[i % divisors.size()];
        if (divisor == 0 || !std::isfinite(numbers[i] /= divisor))
            return;
    }
    for (std::size_t i = 0; i < numbers.size(); i += kElements)
        fixes.push_back({numbers[i + kLatitudeElement], numbers[i + kLongitudeElement], numbers[i + kSpeedElement]});
}

void readStream(eByteReader input, std::vector<eCameraFix>& fixes)
{
    std::vector<double> divisors{1};
    while (const std::optional<eEntry> entry = nextEntry(input)) {
        if (entry->key == "TYPE")
            return;  // structures of mixed types
        if (entry->key == "SCAL")
            divisors = numbersOf(*entry);
        else if (entry->key == "GPS5")
            appendFixes(*entry, divisors, fixes);
    }
}

void findStreams(eByteReader input, int depth, std::vector<eCameraFix>& fixes)
{
    while (const std::optional<eEntry> entry = nextEntry(input)) {
        if (entry->type == kNested && entry->key == "STRM")
            readStream(eByteReader(entry->data), fixes);
        else if (entry->type == kNested && depth < kMaxDepth)
            findStreams(eByteReader(entry->data), depth + 1, fixes);
    }
}

}  // namespace

std::vector<eCameraFix> readPayloadFixes(eByteSpan payload)
{
    std::vector<eCameraFix> fixes;
    findStreams(eByteReader(payload), 0, fixes);
    return fixes;
}

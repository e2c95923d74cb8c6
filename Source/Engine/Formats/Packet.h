// How the packets of a device log are framed. All numbers in them are big-endian.
#pragma once

#include "Engine/Base/ByteReader.h"
#include "Engine/Channels/Ticks.h"

/// A packet's first byte.
enum class ePacketKind : std::uint8_t {
    CompressedDictionary = 0xE3,
    DataFrame = 0xE8,  ///< samples behind a list of what they are
    UserNames = 0xE9,
    Bookmark = 0xEA,
    Dictionary = 0xEB,
    LogRequest = 0xEC,    ///< lays out the profile frames that follow
    ProfileFrame = 0xED,  ///< bare samples
    Extended = 0xEE,
};

/// Every packet fills whole units, and its first tells its length.
inline constexpr std::size_t kPacketUnit = 8;
inline constexpr std::size_t kLargestFrame = 1024;

inline constexpr std::size_t kDataFrameHeadSize = 4;
inline constexpr std::size_t kRunEntrySize = 4;
inline constexpr std::size_t kBookmarkHeadSize = 16;
inline constexpr std::size_t kProfileFrameHeadSize = 12;

/// A view of one packet with its padding, at least one unit long.
class ePacket {
public:
    explicit ePacket(eByteSpan bytes) : m_bytes(bytes) {}

    [[nodiscard]] eByteSpan bytes() const { return m_bytes; }
    [[nodiscard]] ePacketKind kind() const { return static_cast<ePacketKind>(m_bytes[0]); }

    [[nodiscard]] bool isDictionary() const
    {
        return kind() == ePacketKind::Dictionary || kind() == ePacketKind::CompressedDictionary;
    }

    /// The length with padding that the first unit announces; 0 for an unknown kind or an impossible size.
    [[nodiscard]] std::size_t announcedLength() const;

    // Every kind but the data frame has a size and a checksum.

    [[nodiscard]] std::size_t size() const { return wordAt(2); }
    [[nodiscard]] std::uint16_t crc() const { return wordAt(4); }

    /// Of a profile frame: the checksum of its log request.
    [[nodiscard]] std::uint16_t requestCrc() const { return wordAt(6); }

    /// The packet without its padding.
    [[nodiscard]] eByteSpan content() const { return m_bytes.first(std::min(size(), m_bytes.size())); }

private:
    [[nodiscard]] std::uint16_t wordAt(std::size_t offset) const { return eByteReader(m_bytes.subspan(offset)).u16(); }

    eByteSpan m_bytes;
};

/// Consecutive packet ids that are sampled at one rate.
struct eIdRun {
    int firstId = 0;
    int idCount = 0;
    int frequencyIndex = kNoFrequency;

    /// A rate below that of the frames gives one sample in some of them.
    [[nodiscard]] int samplesPerFrame() const
    {
        constexpr std::array kSamples{20, 10, 5, 4, 2, 1, 1, 1, 1, 1, 0};
        return kSamples[frequencyIndex];
    }
};

/// One entry of the list at the start of a data frame.
[[nodiscard]] inline eIdRun readDataFrameEntry(eByteReader& input)
{
    constexpr std::array kFrequencies{kFrequency500Hz, kFrequency250Hz, kFrequency125Hz, kFrequency50Hz,
                                      kFrequency25Hz,  kFrequency5Hz,   kFrequency1Hz,   kNoFrequency};
    const int idAndCode = input.u16();
    return {.firstId = idAndCode >> 4, .idCount = input.u16(), .frequencyIndex = kFrequencies[idAndCode & 7]};
}

/// Walks the custom items that fill the rest of a frame, and gives `visitBlob` each blob's kind and data. False when
/// the last item is cut.
template <typename Visitor>
bool walkCustomItems(eByteSpan items, Visitor visitBlob)
{
    constexpr int kBlob = 1;
    eByteReader input(items);
    while (input.has(1)) {
        const int header = input.u8();
        const eByteSpan item = input.bytes(header & 0x1F);
        if (header >> 5 == kBlob && !item.empty())
            visitBlob(item[0], item.subspan(1));
    }
    return input.ok();
}

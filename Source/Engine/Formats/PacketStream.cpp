#include "Engine/Formats/PacketStream.h"

#include "Engine/Base/Gzip.h"
#include "Engine/Base/Trace.h"
#include "Platform/Memory.h"

#include <utility>

namespace {

constexpr std::size_t kBlockSize = 256 * 1024;

/// How much must have been read before it says something about the rest of the file.
constexpr std::size_t kTellingSize = 8 * kBlockSize;

}  // namespace

std::optional<ePacket> ePacketStream::next()
{
    if (!fetch(kPacketUnit))
        return std::nullopt;
    const std::size_t length = ePacket(unread()).announcedLength();
    if (length == 0 || !fetch(length))
        return std::nullopt;
    const ePacket packet(unread().first(length));
    m_position += length;
    return packet;
}

void ePacketStream::traceEnd() const
{
    if (unread().size() < kPacketUnit)
        debugTrace("Read packet header failure, break\n");
    else if (ePacket(unread()).announcedLength() == 0)
        debugTrace("Unknown magic 0x%02X, break\n", unread().front());
    else
        debugTrace("Read packet body failure, break\n");
}

std::uint32_t ePacketStream::checksum()
{
    m_checksum = adler32Of(m_checksum, eByteSpan(m_bytes).subspan(m_checkedEnd, m_position - m_checkedEnd));
    m_checkedEnd = m_position;
    return m_checksum;
}

eBytes ePacketStream::takePackets()
{
    m_bytes.resize(m_position);
    if (m_bytes.capacity() > 2 * m_bytes.size())
        m_bytes.shrink_to_fit();
    return std::move(m_bytes);
}

bool ePacketStream::fetch(std::size_t count)
{
    while (unread().size() < count && !m_inputEnded) {
        if (!m_keepsGiven) {
            (void)checksum();
            m_checkedEnd = 0;
            m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_position));
            m_forgotten += std::exchange(m_position, 0);
        }
        makeRoomForBlock();
        const std::size_t start = m_bytes.size();
        m_bytes.resize(start + kBlockSize);
        const std::size_t received = m_input.read(std::span(m_bytes).subspan(start));
        m_bytes.resize(start + received);
        m_inputEnded = received < kBlockSize;
    }
    return unread().size() >= count;
}

/// Growing copies everything and briefly needs the memory twice, so the buffer is sized for the whole file as early
/// as its length can be guessed. Room that is never written costs nothing.
void ePacketStream::makeRoomForBlock()
{
    constexpr double kMargin = 1.25;
    constexpr double kLargestGrowth = 64;
    const std::size_t size = m_bytes.size();
    if (size + kBlockSize <= m_bytes.capacity())
        return;
    // A small file needs no more than its first block.
    if (!m_keepsGiven || size == 0) {
        m_bytes.reserve(size + kBlockSize);
        return;
    }
    const double growth = kMargin / std::max(m_input.fractionRead(), kMargin / kLargestGrowth);
    reserveLarge(m_bytes, std::max(kTellingSize, static_cast<std::size_t>(static_cast<double>(size) * growth)));
}

// Splits the rest of a log file into packets.
#pragma once

#include "Engine/Formats/Packet.h"

#include <optional>

class eGzipInput;

/// Reads the file in large blocks into one buffer, which keeps the packets given until it is told to forget them.
class ePacketStream {
public:
    explicit ePacketStream(eGzipInput& input) : m_input(input) {}

    /// None at the end of the file, at a cut packet and at one whose length is unknown. The packet stays valid until
    /// the next call.
    [[nodiscard]] std::optional<ePacket> next();

    /// Back to the first packet, without reading the file again.
    void rewind()
    {
        m_position = 0;
        m_checkedEnd = 0;
        m_checksum = kFirstChecksum;
    }

    /// zlib's Adler-32 of the bytes of the packets that were given, all of them back to back.
    [[nodiscard]] std::uint32_t checksum();

    /// The bytes of the packets that were given.
    [[nodiscard]] std::size_t position() const { return m_forgotten + m_position; }

    /// From now on the packets that were given are not kept, and the stream takes only a few blocks of memory. It
    /// can no longer be rewound, nor its packets taken.
    void forgetGiven() { m_keepsGiven = false; }

    /// Whether the file has no bytes beyond the packets given: false at a cut or unknown one.
    [[nodiscard]] bool isAtEnd() const { return unread().empty(); }

    /// Tells the trace why `next` gave none.
    void traceEnd() const;

    /// The packets that were given, back to back. The stream is then used up.
    [[nodiscard]] eBytes takePackets();

private:
    [[nodiscard]] eByteSpan unread() const { return eByteSpan(m_bytes).subspan(m_position); }
    [[nodiscard]] bool fetch(std::size_t count);
    void makeRoomForBlock();

    static constexpr std::uint32_t kFirstChecksum = 1;

    eGzipInput& m_input;
    eBytes m_bytes;
    std::size_t m_position = 0;
    std::size_t m_forgotten = 0;
    std::size_t m_checkedEnd = 0;  ///< the given bytes before it are in the checksum, which is taken in large steps
    std::uint32_t m_checksum = kFirstChecksum;
    bool m_keepsGiven = true;
    bool m_inputEnded = false;
};

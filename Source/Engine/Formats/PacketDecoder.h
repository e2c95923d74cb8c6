// Turns the packets of one log file into the content of the log store.
#pragma once

#include "Engine/Formats/FrameSamples.h"
#include "Engine/Formats/LogRequest.h"
#include "Engine/Formats/PacketCheck.h"
#include "Engine/Store/Dictionary/PacketIds.h"

#include <functional>
#include <set>

/// Lives for one file, which must have been begun in the store. Every frame advances the store's `tickCount`.
class ePacketDecoder {
public:
    /// Receives the blobs that a device adds to its frames. Without one they have no effect.
    std::function<void(std::uint8_t kind, eByteSpan data)> customDataListener;

    /// Checks the packet and applies it. A refused one gives false and changes nothing; until a dictionary has been
    /// applied, that is every other packet. The user hears of each sort of damage once.
    bool applyFilePacket(const ePacket& packet);

    /// The data frames applied so far, of both forms.
    [[nodiscard]] std::int64_t frameCount() const { return m_frameCount; }

private:
    bool apply(const ePacket& packet);
    void report(const ePacket& packet, const ePacketFault& fault);
    bool readDictionary(const ePacket& packet);
    bool bindLogRequest(const ePacket& packet);
    void decodeDataPacket(const ePacket& frame);
    void decodeLogPacket(const ePacket& frame);

    /// Moves `tickCount` to where the frame belongs, and returns its sequence number.
    int beginFrame(std::uint8_t flags);
    void endFrame(const ePacket& frame, std::uint8_t flags, eByteSpan customItems);

    bool m_dictionaryReceived = false;
    eIdRemap m_idRemap{};
    ePacketContext m_context;
    eLogRequest m_request;
    eDataFramePlans m_framePlans;
    eLoggerSamples m_loggerSamples;
    std::optional<int> m_lastSequence;
    std::int64_t m_frameCount = 0;
    std::set<std::pair<ePacketKind, std::string_view>> m_reportedFaults;
};

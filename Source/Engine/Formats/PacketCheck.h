// The tests that a packet must pass before it is applied to the store.
#pragma once

#include "Engine/Base/Trace.h"
#include "Engine/Formats/Packet.h"

#include <optional>

/// Why a packet is refused.
struct ePacketFault {
    template <typename... Arguments>
    explicit ePacketFault(const char* format, const Arguments&... arguments)
        : cause(format), text(formatText(format, arguments...))
    {
    }

    std::string_view cause;  ///< the same for all faults of one sort
    wxString text;
};

/// What the packets before it have settled for a log.
struct ePacketContext {
    int wideIdStart = 0;                      ///< from this id on, an id carries two bytes
    std::optional<std::uint16_t> requestCrc;  ///< of the bound log request
};

/// None for a sound packet. Dictionaries, names and value lists are checked further when they are parsed.
[[nodiscard]] std::optional<ePacketFault> checkPacket(const ePacket& packet, const ePacketContext& context);

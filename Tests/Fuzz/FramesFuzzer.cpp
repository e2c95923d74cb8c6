// The frames, log requests and bookmarks that follow a sound dictionary.

#include "Engine/Formats/PacketDecoder.h"
#include "Engine/Store/LogStore.h"
#include "PacketRepair.h"
#include "Support/Logs/DictionaryWriter.h"
#include "Support/Sandbox.h"

#include <cstdlib>

namespace {

/// Has read a dictionary with 8-bit ids up to 11, arrays from 12, 32-bit ids from 28 and 16-bit ones from 34 to 39.
ePacketDecoder preparedDecoder()
{
    const eBytes dictionary = dictionaryPacket(deviceWith({{"Test",
                                                            "t.",
                                                            {{.name = "a$", .type = eSpecType::S8, .count = 8},
                                                             {.name = "b$", .type = eSpecType::U8x16, .count = 2},
                                                             {.name = "c$", .type = eSpecType::S32, .count = 3},
                                                             {.name = "d$", .type = eSpecType::U16, .count = 6}}}}));
    theLogStore.beginLogFile("fuzz.vdxlog", {}, false);
    ePacketDecoder decoder;
    decoder.customDataListener = [](std::uint8_t, eByteSpan) {};
    if (!decoder.applyFilePacket(ePacket(dictionary)))
        std::abort();
    return decoder;
}

void requireSoundBuffers(const eLogChannelData& data)
{
    for (const auto& buffer : data.buffers()) {
        if (buffer->count() == 0 || buffer->startTick() < 0 || buffer->startTick() >= theLogStore.tickCount)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static eSandbox isolation;
    static const ePacketDecoder prepared = preparedDecoder();
    [[maybe_unused]] static void* const keepsThePoolAlive = allocateSamplePage();
    isolation.user.warnings.clear();
    theLogStore.tickCount = 0;
    theLogStore.editBookmarks().clear();

    eBytes bytes(data, data + size);
    ePacketDecoder decoder = prepared;
    for (const ePacket& packet : repairPackets(bytes, 0)) {
        // These two would change the dictionary for the inputs to come.
        if (packet.kind() == ePacketKind::UserNames || packet.kind() == ePacketKind::Extended)
            continue;
        // Alone in its allocation, where the sanitizer notices a read past its end.
        const eBytes alone(packet.bytes().begin(), packet.bytes().end());
        decoder.applyFilePacket(ePacket(alone));
    }

    constexpr int kSlotsInUse = 64;
    for (int slot = 0; slot < kSlotsInUse; ++slot) {
        if (eLogChannelData* channel = theLogStore.channelData(slot)) {
            requireSoundBuffers(*channel);
            channel->clear();
        }
    }
    return 0;
}

#include "Engine/Base/Files.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Formats/LogFile.h"
#include "Engine/Formats/ZorSamples.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Paths.h"
#include "Support/Logs/ZorLogWriter.h"
#include "Support/Sandbox.h"

#include <random>

#include <gtest/gtest.h>

namespace {

/// Every buffer of every slot: where it starts, its rate and its samples.
std::vector<std::vector<int>> storeContent()
{
    std::vector<std::vector<int>> content;
    for (int slot = 0; slot < kChannelSlotCount; ++slot) {
        const eLogChannelData* data = theLogStore.channelData(slot);
        if (!data)
            continue;
        for (int index = 0; index < data->bufferCount(); ++index) {
            const eLogBuffer& buffer = data->buffer(index);
            std::vector<int>& values = content.emplace_back(std::vector{slot, buffer.startTick(), buffer.interval()});
            for (int sample = 0; sample < buffer.count(); ++sample)
                values.push_back(buffer.sample(sample));
        }
    }
    content.push_back({theLogStore.tickCount});
    return content;
}

/// Records of random bytes, whose rate flag changes in runs of random length.
std::vector<eBytes> randomRecords(std::mt19937& random, int count)
{
    std::vector<eBytes> records(count, eBytes(512));
    std::uint8_t rate = 0;
    for (eBytes& record : records) {
        for (std::uint8_t& byte : record)
            byte = static_cast<std::uint8_t>(random());
        if (random() % 700 == 0)
            rate ^= 1;
        record[255] = static_cast<std::uint8_t>((record[255] & ~1) | rate);
    }
    return records;
}

TEST(ZorStream, AStreamedLoadStoresWhatTheWholeFileWouldInOneGo)
{
    // Odd numbers of samples in a frame take more ticks than the frame: their buffers must go on across reads.
    sandbox().write("data/Xml/ZOR_NOVA_V3/log.xml",
                    "<project><frameData><variables>"
                    "<symbol name='ecu.a' storage='word' logFreqMult='3'/><symbol name='ecu.b' storage='ubyte:3'/>"
                    "<symbol name='ecu.c' storage='sbyte' logFreqMult='10'/><symbol name='ecu.d' storage='sword'/>"
                    "</variables></frameData></project>");
    for (const char* folder : {"ZOR", "ZOR_NOVA"})
        sandbox().write(std::string("data/Xml/") + folder + "/log.xml",
                        readWholeFile(dataPath(wxString("Xml/") + folder + "/log.xml")));
    setDataPath(sandbox().path("data"));

    std::mt19937 random(19);
    for (const eZorFormat format : kZorFormats) {
        const auto model = static_cast<eZorModel>(static_cast<int>(format) % 3);
        const bool raw = format >= eZorFormat::Bgc;
        for (const int records : {1, 1023, 1024, 1025, 5000}) {
            SCOPED_TRACE(std::string(eZorLogWriter{format}.extension()) + " " + std::to_string(records));
            eZorLogWriter log{.format = format, .records = randomRecords(random, records)};
            if (format == eZorFormat::Zornlog)
                log.version = static_cast<int>(random() % 7);
            const wxString path = log.save(sandbox().path("log"));

            theLogStore.clear();
            wxString error;
            ASSERT_TRUE(openLogFile(path, error, false)) << error;
            const auto streamed = storeContent();

            theLogStore.clear();
            const auto frames = (raw ? readRawZorRecords : readCompressedZorRecords)(path, model, error);
            ASSERT_TRUE(frames);
            const auto channels = publishZorDescription(loadZorDescription(model).value());
            static_cast<void>(theLogStore.addLoadedFile(path, false));
            storeZorFrames(*frames, channels, model);
            EXPECT_TRUE(storeContent() == streamed);

            // And in batches of any size.
            theLogStore.clear();
            static_cast<void>(theLogStore.addLoadedFile(path, false));
            eZorFrameStore store(channels, model);
            for (std::span<const eZorFrame> rest = *frames; !rest.empty();) {
                const std::size_t count = std::min<std::size_t>(rest.size(), 1 + random() % 300);
                store.store(rest.first(count));
                rest = rest.subspan(count);
            }
            EXPECT_TRUE(storeContent() == streamed);
        }
    }
    theLogStore.clear();
}

}  // namespace

// What the tests of packet logs share.
#pragma once

#include "Engine/Channels/LogMap.h"
#include "Engine/Formats/LogFile.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"
#include "LiteralPackets.h"
#include "Support/Logs/PacketLogWriter.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

class ePacketLogTest : public testing::Test {
protected:
    void SetUp() override { theLogMap.loadProjectDef(); }

    /// The error text; empty when the log was loaded.
    static wxString tryLoad(const wxString& path, bool append = false)
    {
        wxString error = "stale";
        const bool loaded = openLogFile(path, error, append);
        EXPECT_EQ(loaded, error.empty());
        return error;
    }

    static wxString tryLoad(const eBytes& file, bool append = false, bool gzipped = false)
    {
        return tryLoad(saveLog(sandbox().path("run.vdxlog"), file, gzipped), append);
    }

    /// Loads the literal header and dictionary, and then the packets.
    static void loadPackets(const std::vector<eBytes>& packets)
    {
        ASSERT_EQ(tryLoad(joined({kHeader, kDictionary, joined(packets)})), "");
    }

    static int rawAt(const wxString& name, int tick) { return eChannelReader(name, -1).valueAtTick(tick); }

    static wxString textAt(const wxString& name, int tick)
    {
        eChannelReader reader(name);
        return reader.hasData() ? reader.channel().formatRaw(reader.valueAtTick(tick)) : "-";
    }

    /// The raw samples of all buffers.
    static std::vector<int> samplesOf(const wxString& name)
    {
        std::vector<int> samples;
        const eChannelReader reader(name);
        for (const auto& buffer : reader.data().buffers()) {
            for (int index = 0; index < buffer->count(); ++index)
                samples.push_back(buffer->sample(index));
        }
        return samples;
    }
};

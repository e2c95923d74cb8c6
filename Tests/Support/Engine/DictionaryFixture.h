// Feeds dictionary packets to the store as the reader of a packet log does.
#pragma once

#include "Engine/Channels/LogMap.h"
#include "Engine/Store/Dictionary/DeviceDictionary.h"
#include "Engine/Store/LogStore.h"
#include "Support/Logs/DictionaryWriter.h"
#include "Support/Sandbox.h"

#include <gmock/gmock.h>

class eDictionaryFixture : public testing::Test {
protected:
    eDictionaryFixture() { theLogMap.loadProjectDef(); }

    /// Ends the log before, if there is one, and appends a log of this device.
    void beginLog(const eDeviceSpec& spec, std::uint8_t deviceType = 1)
    {
        const bool append = theLogStore.fileCount() > 0;
        if (append)
            theLogStore.endLogFile();
        device = spec;
        header[5] = deviceType;
        theLogStore.beginLogFile("test.vdxlog", header, append);
        ASSERT_TRUE(dictionary.readBaseBufferPacket(idRemap, dictionaryPacket(device)));
    }

    /// The slot that a channel of the current log feeds, by the name that the device's dictionary gives it.
    [[nodiscard]] int slotFedBy(std::string_view name) const { return idRemap[packetId(device, name)]; }

    static int slotOf(const wxString& name) { return static_cast<int>(findChannelByName(name)); }
    static eLogChannel& channel(const wxString& name) { return theLogMap.channel(findChannelByName(name)); }

    eDeviceDictionary& dictionary = theDeviceDictionary;
    eDeviceSpec device;
    eLogHeader header{};
    eIdRemap idRemap{};
};

// The input is the user's channel settings file, which is applied and written back.

#include "Engine/Base/Files.h"
#include "Engine/Base/Xml.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "Platform/Paths.h"
#include "Support/Sandbox.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static eSandbox box;
    if (theLogMap.channelCount() == 0)
        theLogMap.loadProjectDef();
    if (!parseXml({data, size}))
        return 0;

    ensureFolder(userPath());
    writeWholeFile(logChannelsConfigPath(), {data, size});
    loadLogChannelsConfig();
    saveLogChannelsConfig();
    if (!loadXmlFile(logChannelsConfigPath()))
        std::abort();
    return 0;
}

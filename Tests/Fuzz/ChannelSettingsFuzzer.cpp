// The input is the user's channel settings file, which is applied and written back. One that cannot be read is
// kept beside the new one. What is written reads back as itself: every threshold comes back exactly.

#include "Engine/Base/Files.h"
#include "Engine/Base/Xml.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "Platform/Paths.h"
#include "Support/Sandbox.h"

#include <algorithm>
#include <cstdlib>

#include <wx/filefn.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static eSandbox box;
    if (theLogMap.channelCount() == 0)
        theLogMap.loadProjectDef();
    box.user.warnings.clear();

    const wxString path = logChannelsConfigPath();
    const wxString keptPath = path + ".unread";
    ensureFolder(userPath());
    writeWholeFile(path, {data, size});
    const bool readable = loadXmlFile(path) != nullptr;
    loadLogChannelsConfig();
    saveLogChannelsConfig();
    if (!loadXmlFile(path) || wxFileExists(keptPath) == readable)
        std::abort();
    if (!readable) {
        const eBytes kept = readWholeFile(keptPath);
        if (!std::equal(kept.begin(), kept.end(), data, data + size))
            std::abort();
        wxRemoveFile(keptPath);
    }
    const eBytes written = readWholeFile(path);
    loadLogChannelsConfig();
    saveLogChannelsConfig();
    if (readWholeFile(path) != written)
        std::abort();
    return 0;
}

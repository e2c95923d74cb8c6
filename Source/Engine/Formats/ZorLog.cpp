#include "Engine/Formats/ZorLog.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Formats/AfterLoad.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "Engine/Formats/ZorSamples.h"
#include "Engine/Store/LogStore.h"

namespace {

bool openZorLog(const wxString& path, wxString& error, bool append, eZorModel model, eLogFamily family)
{
    const auto readRecords = family == eLogFamily::RawRecords ? readRawZorRecords : readCompressedZorRecords;
    const std::optional<eZorFrames> frames = readRecords(path, model, error);
    if (!frames)
        return false;
    const std::optional<eZorDescription> description = loadZorDescription(model);
    if (!description) {
        error = "Could not load the log.xml file for the ZOR_NOVA.";
        return false;
    }

    theBroadcast.send(eChange::LoadStarting);
    saveLogChannelsConfigIfChanged();
    const std::vector<eZorFrameChannel> channels = publishZorDescription(*description);
    const int startTick = theLogStore.addLoadedFile(path, append);
    storeZorFrames(*frames, channels, model);
    finishLogLoad(family, startTick, append);
    loadLogChannelsConfig();
    return true;
}

}  // namespace

bool eZorLogLoader::openCompressedLog(const wxString& path, wxString& error, bool append, eZorModel model)
{
    return openZorLog(path, error, append, model, eLogFamily::CompressedRecords);
}

bool eZorLogLoader::openRawLog(const wxString& path, wxString& error, bool append, eZorModel model)
{
    return openZorLog(path, error, append, model, eLogFamily::RawRecords);
}

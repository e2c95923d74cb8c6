#include "Engine/Formats/ZorLog.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Formats/AfterLoad.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "Engine/Formats/LoadBudget.h"
#include "Engine/Formats/ZorSamples.h"
#include "Engine/Store/LogStore.h"

namespace {

/// So many frames are read before their samples are stored: 0.5 MB.
constexpr std::size_t kFramesPerRead = 1024;

void storeRecords(eZorRecordStream& records, std::span<const eZorFrameChannel> channels, eZorModel model)
{
    const eLoadBudget budget;
    eZorFrameStore store(channels, model);
    std::vector<eZorFrame> frames(kFramesPerRead);
    for (std::size_t count = frames.size(); count == frames.size();) {
        if (budget.isExceeded(records.bytesRead())) {
            showWarning(eLoadBudget::kWarning, theLogStore.loadedFiles.back().path);
            break;
        }
        count = records.read(frames);
        store.store(std::span(frames).first(count));
        theLogStore.publishTickCount();
    }
}

bool openZorLog(const wxString& path, wxString& error, bool append, eZorModel model, eLogFamily family)
{
    const std::unique_ptr<eZorRecordStream> records =
        eZorRecordStream::open(path, model, family == eLogFamily::RawRecords, error);
    if (!records)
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
    storeRecords(*records, channels, model);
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

// The first byte chooses the format; the rest is the file, which the readers take unzipped too. One description
// serves all models, since rebuilding the registry for every input would take most of the time.

#include "Engine/Formats/ZorSamples.h"
#include "Engine/Store/LogStore.h"
#include "Support/Sandbox.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static eSandbox box;
    static const auto channels = publishZorDescription(loadZorDescription(eZorModel::NovaV3).value());
    if (size == 0)
        return 0;
    const auto model = static_cast<eZorModel>(data[0] % 3);
    const auto readRecords = data[0] / 3 % 2 == 0 ? readCompressedZorRecords : readRawZorRecords;

    const wxString path = box.write("log", eByteSpan(data + 1, size - 1));
    wxString error;
    const std::optional<eZorFrames> frames = readRecords(path, model, error);
    if (frames.has_value() != error.empty())
        std::abort();
    if (frames) {
        theLogStore.addLoadedFile(path, false);
        storeZorFrames(*frames, channels, model);
    }
    box.user.messages.clear();
    return 0;
}

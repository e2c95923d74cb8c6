// The input is a description file, by which a few frames of each model are then decoded.

#include "Engine/Base/Xml.h"
#include "Engine/Formats/ZorSamples.h"
#include "Engine/Store/LogStore.h"
#include "Support/Sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static eSandbox box;
    const eXmlRoot root = parseXml({data, size});
    if (!root)
        return 0;

    eZorFrames frames(2);
    frames[0].fill(0xFF);
    for (const eZorModel model : {eZorModel::Lite, eZorModel::NovaV3}) {
        if (const std::optional<eZorDescription> description = readZorDescription(*root, model)) {
            theLogStore.clear();
            storeZorFrames(frames, publishZorDescription(*description), model);
            for (const eZorVariable& variable : *description)
                static_cast<void>(variable.channel.formatRaw(255));
        }
    }
    box.user.warnings.clear();
    return 0;
}

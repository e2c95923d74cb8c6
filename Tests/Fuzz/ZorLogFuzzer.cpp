// The first byte chooses the format and whether to append; the rest is the file, which the readers take unzipped too.

#include "Engine/Formats/ZorLog.h"
#include "Engine/Store/LogStore.h"
#include "Support/Sandbox.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static eSandbox box;
    if (size == 0)
        return 0;
    const auto model = static_cast<eZorModel>(data[0] % 3);
    const auto open = data[0] / 3 % 2 == 0 ? eZorLogLoader::openCompressedLog : eZorLogLoader::openRawLog;
    const bool append = data[0] / 6 % 2 != 0 && theLogStore.fileCount() == 1;

    const int ticksBefore = theLogStore.tickCount;
    wxString error;
    if (!open(box.write("log", eByteSpan(data + 1, size - 1)), error, append, model) &&
        (error.empty() || theLogStore.tickCount != ticksBefore))
        std::abort();
    box.user.messages.clear();
    return 0;
}

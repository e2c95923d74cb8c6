// Whatever the export configuration's reader accepts must survive being written and read again.

#include "Engine/Export/ExportConfig.h"
#include "Support/Sandbox.h"

#include <cstdlib>

#include <wx/init.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const wxInitializer toolkit;
    static eSandbox box;
    const wxString path = box.write("export.xml", eByteSpan(data, size));
    const std::optional<eExportConfig> config = readExportConfig(path);
    if (config && (!writeExportConfig(*config, path) || readExportConfig(path) != config))
        std::abort();
    return 0;
}

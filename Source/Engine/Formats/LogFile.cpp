#include "Engine/Formats/LogFile.h"

#include "Engine/Base/Files.h"
#include "Engine/Formats/PacketLogFile.h"
#include "Engine/Formats/ZorLog.h"

#include <array>

namespace {

struct eRecordFormat {
    const char* compressedExtension;
    const char* rawExtension;
    eZorModel model;
};

constexpr std::array<eRecordFormat, 3> kRecordFormats{{
    {"zorlog", "bgc", eZorModel::Lite},
    {"zornlog", "bgg", eZorModel::Nova},
    {"zornlog3", "bg3", eZorModel::NovaV3},
}};

const eRecordFormat* findRecordFormat(const wxString& extension)
{
    for (const eRecordFormat& format : kRecordFormats) {
        if (extension == format.compressedExtension || extension == format.rawExtension)
            return &format;
    }
    return nullptr;
}

}  // namespace

bool openLogFile(const wxString& path, wxString& error, bool append)
{
    const wxString extension = lowerExtension(path);
    const eRecordFormat* format = findRecordFormat(extension);
    if (!format)
        return thePacketLogFile.load(path, error, append);
    return extension == format->rawExtension ? eZorLogLoader::openRawLog(path, error, append, format->model)
                                             : eZorLogLoader::openCompressedLog(path, error, append, format->model);
}

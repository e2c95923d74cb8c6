#include "Engine/Formats/LogFile.h"

#include "Engine/Base/Files.h"
#include "Engine/Formats/PacketLogFile.h"
#include "Engine/Formats/ZorLog.h"

#include <algorithm>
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

constexpr std::array kPacketExtensions{"vdxlog", "rkulog", "zormaxlog", "zormaxdlog", "tracemilllog"};

const eRecordFormat* findRecordFormat(const wxString& extension)
{
    for (const eRecordFormat& format : kRecordFormats) {
        if (extension == format.compressedExtension || extension == format.rawExtension)
            return &format;
    }
    return nullptr;
}

}  // namespace

bool isLogFile(const wxString& path)
{
    const wxString extension = lowerExtension(path);
    return findRecordFormat(extension) ||
           std::find(kPacketExtensions.begin(), kPacketExtensions.end(), extension) != kPacketExtensions.end();
}

bool openLogFile(const wxString& path, wxString& error, bool append)
{
    const wxString extension = lowerExtension(path);
    const eRecordFormat* format = findRecordFormat(extension);
    if (!format)
        return thePacketLogFile.load(path, error, append);
    return extension == format->rawExtension ? eZorLogLoader::openRawLog(path, error, append, format->model)
                                             : eZorLogLoader::openCompressedLog(path, error, append, format->model);
}

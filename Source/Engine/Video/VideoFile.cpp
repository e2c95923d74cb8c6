#include "Engine/Video/VideoFile.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"

namespace {

eVideoProbe theProbe;

bool needsEscape(unsigned char byte)
{
    const bool isLetter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
    const bool isDigit = byte >= '0' && byte <= '9';
    return !isLetter && !isDigit && std::string_view("/-._~").find(static_cast<char>(byte)) == std::string_view::npos;
}

}  // namespace

void setVideoProbe(eVideoProbe probe)
{
    theProbe = std::move(probe);
}

wxString videoUri(const wxString& path)
{
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    std::string uri = "file://";
    for (const char character : toUtf8(absolutePath(path))) {
        const auto byte = static_cast<unsigned char>(character);
        if (needsEscape(byte))
            uri += {'%', kHexDigits[byte / 16], kHexDigits[byte % 16]};
        else
            uri += character;
    }
    return uri;
}

eVideoFile::eVideoFile(const wxString& filePath, int startMs) : uri(videoUri(filePath)), path(filePath), start(startMs)
{
    eVideoFacts facts = theProbe ? theProbe(uri) : eVideoFacts();
    duration = facts.duration;
    thumbnail = std::move(facts.thumbnail);
    telemetry = readGpmfStream(path, duration);
}

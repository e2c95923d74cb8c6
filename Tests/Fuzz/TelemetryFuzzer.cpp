// Any bytes as a camera's MP4 file, from the boxes to the camera channels, and as one payload.

#include "Engine/Video/VideoFileSet.h"
#include "Support/Sandbox.h"
#include "Support/TestVideos.h"

#include <cstdlib>

#include <wx/init.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr int kVideoMs = 30'000;
    constexpr double kLongestSeconds = 100;
    static const wxInitializer toolkit;
    static eSandbox world;
    [[maybe_unused]] static const bool hasLog = (addWanderingLog(10), true);

    const std::size_t fixes = readPayloadFixes({data, size}).size();
    world.write("in.mp4", eByteSpan(data, size));
    addPretendedVideo("in.mp4", kVideoMs);
    const eGpsStream& stream = theVideoFiles.files().front().telemetry;
    const bool fits =
        stream.fixes.empty() || static_cast<double>(stream.fixes.size()) / stream.sampleRate < 2 * kLongestSeconds;
    if (fixes > size || !fits || !std::isfinite(stream.startTime))
        std::abort();
    theVideoFiles.clear();
    return 0;
}

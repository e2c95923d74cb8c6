#include "Engine/Export/ExportGPSToTRC.h"

#include "Engine/Base/ByteWriter.h"
#include "Engine/Base/OutputFile.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Trace.h"
#include "Engine/Export/GpsFixes.h"

namespace {

constexpr double kUnitsPerDegree = 1e7;
constexpr int kPositionFrameId = 0x400;
constexpr int kFirstMillisecond = 5;
constexpr int kMillisecondsPerPoint = 10;  // whatever the real spacing of the fixes
constexpr int kFixStatus = 3;

struct ePosition {
    int latitude = 0;
    int longitude = 0;
};

double distanceBetween(ePosition a, ePosition b)
{
    return std::hypot(static_cast<double>(a.latitude) - b.latitude, static_cast<double>(a.longitude) - b.longitude);
}

void writePoint(eOutputFile& file, int point, ePosition position, double speed)
{
    std::array<eBytes, 2> frames;
    eByteWriter(frames[0]).u32(position.latitude).u32(position.longitude);
    const int centimetresPerSecond = truncateDecimal(speed * 100000 / 3600);
    eByteWriter(frames[1]).u16(centimetresPerSecond).zeros(4).u8(point).u8(kFixStatus);

    for (int frame = 0; frame < std::ssize(frames); ++frame) {
        wxString line = formatText(" %5d)%9d.%d Rx           %04X  8  ", 2 * point + frame + 1,
                                   kFirstMillisecond + point * kMillisecondsPerPoint, frame, kPositionFrameId + frame);
        for (const int byte : frames[frame])
            line += formatText("%.2x ", byte);
        file.write(toUtf8(line + "\n"));
    }
}

}  // namespace

bool eExportGPSToTRC::exportLog(const wxString& path, const eGraphTab& tab, int firstTick, int lastTick)
{
    const std::optional<eGpsFixes> fixes = eGpsFixes::findOrExplain(tab, "gps trace file");
    if (!fixes)
        return false;

    eOutputFile file(path);
    int newFixes = 0;
    std::optional<ePosition> previous;
    double shortestStep = std::numeric_limits<double>::max();
    fixes->forEach(firstTick, lastTick, [&](const eExportedFix& fix) {
        const ePosition position{roundToInt(fix.latitude * kUnitsPerDegree),
                                 roundToInt(fix.longitude * kUnitsPerDegree)};
        if (previous)
            shortestStep = std::min(shortestStep, distanceBetween(*previous, position));
        previous = position;
        if (fix.isNew && ++newFixes % 2 == 0)
            writePoint(file, newFixes / 2 - 1, position, fix.speed);
    });
    if (!commit(file, path))
        return false;
    showGpsExportMessage(
        formatText("minDlength=%g, selectionStart=%i, selectionEnd=%i", shortestStep, firstTick, lastTick));
    return true;
}

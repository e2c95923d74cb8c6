#include "Engine/Map/GpsTraces.h"

#include "Engine/Laps/LoggedMotion.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Track/Projection.h"

namespace {

constexpr int kTicksPerPosition = 5 * kTicksPerFrame;
constexpr int kTicksPerStartLine = 25 * kTicksPerFrame;

void appendTraces(std::vector<eGpsTrace>& traces, int startTick, int endTick)
{
    eGpsReaders gps;
    eChannelReader statusReader = openGpsStatus();
    const int firstTick = (startTick + kTicksPerPosition - 1) / kTicksPerPosition * kTicksPerPosition;
    bool joined = false;
    for (int tick = firstTick, end = std::min(endTick, gps.latitude.endTick()); tick < end; tick += kTicksPerPosition) {
        const eGpsPoint position = gps.at(tick);
        if (!position.hasFix()) {
            joined = false;
            continue;
        }
        const int status = statusReader.valueAtTick(tick);
        if (!joined)
            traces.push_back({status, {}});
        else if (status != traces.back().status)
            traces.push_back({status, {traces.back().points.back()}});
        traces.back().points.push_back(latLonToMercator(position.longitude, position.latitude));
        joined = true;
    }
}

}  // namespace

std::vector<eGpsTrace> readGpsTraces()
{
    std::vector<eGpsTrace> traces;
    if (!theLogStore.lapComparisonActive) {
        for (const eLoadedLogFile& log : theLogStore.loadedFiles)
            appendTraces(traces, log.span.startTick, log.span.endTick);
    } else if (theLogStore.isLap(theLogStore.baseLap)) {
        const eLogLap& lap = theLogStore.laps[theLogStore.baseLap];
        appendTraces(traces, lap.startTick, lap.endTick);
    }
    return traces;
}

std::vector<eGpsPoint> readLoggerStartLines()
{
    eChannelReader latitude("vdx.track.startLineLatitiude");  // as the devices spell it
    eChannelReader longitude("vdx.track.startLineLongitude");
    std::vector<eGpsPoint> lines;
    for (int tick = 0, end = latitude.endTick(); tick < end; tick += kTicksPerStartLine) {
        const eGpsPoint line{latitude.valueAtTick(tick), longitude.valueAtTick(tick)};
        if (line != eGpsPoint() && (lines.empty() || line != lines.back()))
            lines.push_back(line);
    }
    return lines;
}

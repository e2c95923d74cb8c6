#include "Engine/Video/CameraTelemetry.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Video/Mp4Track.h"

namespace {

/// Telemetry may outlast its video by this factor and these seconds.
constexpr double kLengthFactor = 2;
constexpr double kSpareSeconds = 10;

/// Three days of a camera's GPS.
constexpr double kMaxFixes = 5'000'000;

/// So many samples of a run came before that time.
struct eCountAtTime {
    double time = 0;
    double count = 0;
};

/// The samples of neighbouring payloads.
struct eRun {
    std::vector<eCameraFix> fixes;
    std::vector<eCountAtTime> marks;
    bool endsTrack = false;

    [[nodiscard]] eCountAtTime mean() const
    {
        eCountAtTime sum;
        for (const eCountAtTime& mark : marks)
            sum = {sum.time + mark.time, sum.count + mark.count};
        const auto size = static_cast<double>(marks.size());
        return {sum.time / size, sum.count / size};
    }

    [[nodiscard]] double startTime(double rate) const
    {
        const eCountAtTime centre = mean();
        return centre.time - centre.count / rate;
    }
};

std::vector<eRun> readRuns(std::FILE* file, const std::vector<eTrackPayload>& payloads)
{
    std::vector<eRun> runs;
    bool inRun = false;
    for (const eTrackPayload& payload : payloads) {
        const std::vector<eCameraFix> fixes = readPayloadFixes(readBytesAt(file, payload.offset, payload.size));
        if (!std::exchange(inRun, !fixes.empty()) && inRun)
            runs.push_back({{}, {{payload.startTime, 0}}});
        if (!inRun)
            continue;
        eRun& run = runs.back();
        run.fixes.insert(run.fixes.end(), fixes.begin(), fixes.end());
        run.endsTrack = &payload == &payloads.back();

        // The recording may stop anywhere in its last payload, whose end then tells nothing about the rate.
        const bool isOnlyPayload = runs.size() == 1 && run.marks.size() == 1;
        if (!run.endsTrack || isOnlyPayload)
            run.marks.push_back({payload.endTime, static_cast<double>(run.fixes.size())});
    }
    return runs;
}

/// The one slope that fits the marks of all runs best; 0 when they span no time.
double fitRate(const std::vector<eRun>& runs)
{
    double covariance = 0;
    double variance = 0;
    for (const eRun& run : runs) {
        const eCountAtTime centre = run.mean();
        for (const eCountAtTime& mark : run.marks) {
            covariance += (mark.time - centre.time) * (mark.count - centre.count);
            variance += (mark.time - centre.time) * (mark.time - centre.time);
        }
    }
    return variance > 0 ? covariance / variance : 0;
}

void holdLastFixUntil(eGpsStream& stream, double time)
{
    const int count = roundToInt((time - stream.startTime) * stream.sampleRate);
    if (!stream.fixes.empty() && count > std::ssize(stream.fixes))
        stream.fixes.resize(static_cast<std::size_t>(count), eCameraFix(stream.fixes.back()));
}

double valueOf(const eCameraFix& fix, eCameraQuantity quantity)
{
    if (quantity == eCameraQuantity::Speed)
        return fix.speed * kKmhPerMetrePerSecond;
    return quantity == eCameraQuantity::Latitude ? fix.latitude : fix.longitude;
}

}  // namespace

eGpsStream readGpmfStream(const wxString& path, int durationMs)
{
    const eFileHandle file = durationMs > 0 ? openForReading(path) : nullptr;
    if (!file)
        return {};
    const std::vector<eTrackPayload> payloads = findTelemetryPayloads(file.get());
    const std::vector<eRun> runs = readRuns(file.get(), payloads);
    const double rate = fitRate(runs);
    if (!std::isfinite(rate) || rate <= 0)
        return {};

    const double longest = kLengthFactor * durationMs / 1000 + kSpareSeconds;
    const double trackEnd = payloads.back().endTime;
    eGpsStream stream{rate, runs.front().startTime(rate), {}};
    if (trackEnd > longest || stream.startTime < -longest || (trackEnd - stream.startTime) * rate > kMaxFixes)
        return {};

    for (const eRun& run : runs) {
        holdLastFixUntil(stream, run.startTime(rate));
        stream.fixes.insert(stream.fixes.end(), run.fixes.begin(), run.fixes.end());
    }
    if (!runs.back().endsTrack)
        holdLastFixUntil(stream, trackEnd);
    return stream.startTime + static_cast<double>(stream.fixes.size()) / rate > longest ? eGpsStream() : stream;
}

eCameraSeries readCameraTelemetry(const eGpsStream& stream, eCameraQuantity quantity)
{
    eCameraSeries series{stream.sampleRate, stream.startTime, {}};
    for (const eCameraFix& fix : stream.fixes)
        series.values.push_back(valueOf(fix, quantity));
    if (stream.sampleRate > 0 && stream.sampleRate < kCameraChannelHz)
        series.values = resampleToRate(series.values, stream.sampleRate, kCameraChannelHz);
    return series;
}

std::vector<double> resampleToRate(const std::vector<double>& values, double sourceRate, double targetRate)
{
    const double ratio = targetRate / sourceRate;
    std::vector<double> result(truncateToInt<std::size_t>(static_cast<double>(values.size()) * ratio));
    for (std::size_t i = 0; i < result.size(); ++i) {
        const double place = static_cast<double>(i) / ratio;
        const auto before = static_cast<std::size_t>(place);
        result[i] = before + 1 >= values.size() ? values.back()
                                                : values[before] + (place - static_cast<double>(before)) *
                                                                       (values[before + 1] - values[before]);
    }
    return result;
}

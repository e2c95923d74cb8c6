#include "Engine/Video/AutoSync.h"

#include "Engine/Base/AppInfo.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Base/Options.h"
#include "Engine/Channels/LogChannel.h"
#include "Engine/Maths/AliasManager.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Video/VideoFileSet.h"

namespace {

constexpr int kTooShortMs = 20'000;
constexpr std::size_t kMaxCandidates = 10;

/// Far above any camera's GPS; it bounds the length of the log's series.
constexpr double kHighestRate = 500;

constexpr int kStatusWithoutChannel = 7;
constexpr int kLeastGoodStatus = 3;
constexpr int kFramesPerLook = 5;

bool movesWithGoodFix(eChannelReader& speed)
{
    eChannelReader status("gps.status", kStatusWithoutChannel);
    for (int frame = 0, end = speed.endFrame(); frame < end; frame += kFramesPerLook) {
        if (status.valueAtFrame(frame) >= kLeastGoodStatus && speed.valueAtFrame(frame) > 1)
            return true;
    }
    return false;
}

/// Metres a second from tick 0, interpolated between the frames.
std::vector<double> logSpeeds(eChannelReader& speed, double rate)
{
    const eScaling scaling = speed.channel().scaling();
    std::vector<double> speeds(truncateToInt<std::size_t>(speed.endFrame() * rate / kFramesPerSecond));
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        const double place = static_cast<double>(i) * kFramesPerSecond / rate;
        const int frame = truncateToInt(place);
        const double before = speed.valueAtFrame(frame);
        const double raw = before + (speed.valueAtFrame(frame + 1) - before) * (place - frame);
        speeds[i] = scaling.toPhysical(raw) / kKmhPerMetrePerSecond;
    }
    return speeds;
}

std::vector<eSyncCandidate> searchCandidates(const eVideoFile& file)
{
    const std::unique_ptr<eProgress> progress = theNotifier().beginProgress(
        theAppCaption, "Synchronizing video to log. \nYou can disable automatic synchronization in general options.",
        100, false);
    eChannelReader speed = resolveChannelOrAlias("@SPEED", "gps.speed", {});
    if (!movesWithGoodFix(speed))
        return {};

    const eGpsStream& stream = file.telemetry;
    const std::vector<double> log = logSpeeds(speed, stream.sampleRate);
    std::vector<double> camera;
    for (const eCameraFix& fix : stream.fixes)
        camera.push_back(fix.speed);

    std::vector<eSyncCandidate> candidates = findSyncCandidates({log, camera}, kMaxCandidates, *progress);
    for (eSyncCandidate& candidate : candidates) {
        candidate.path = file.path;
        candidate.offsetMs = candidate.lag * -1000.0 / stream.sampleRate - stream.startTime * 1000;
    }
    return candidates;
}

}  // namespace

std::vector<eSyncCandidate> autoSyncVideo(int fileIndex)
{
    const eVideoFile& file = theVideoFiles.files().at(static_cast<std::size_t>(fileIndex));
    if (file.duration <= kTooShortMs) {
        showError("This file is too short for automatic synchronization.-");
        return {};
    }
    const double rate = file.telemetry.sampleRate;
    if (rate == 0 || rate > kHighestRate || theLogStore.fileCount() == 0) {
        showError("This video file does not contain supported metadata. \nPlease, use manual synchronization. You can "
                  "turn off automatic synchronization in general options.");
        return {};
    }

    std::vector<eSyncCandidate> candidates = searchCandidates(file);
    if (!candidates.empty())
        theVideoFiles.placeFile(fileIndex, candidates.front().offsetMs);
    return candidates;
}

void autoSyncIfWanted()
{
    if (theOptions.autosyncVideo && !theVideoFiles.empty() && theLogStore.fileCount() > 0)
        autoSyncVideo(0);
}

void applySyncCandidate(const eSyncCandidate& candidate)
{
    theVideoFiles.placeFile(theVideoFiles.findFile(candidate.path), candidate.offsetMs);
}

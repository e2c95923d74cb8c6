#include "Engine/Video/SyncCandidates.h"

#include "Engine/Base/Notifier.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Video/OffsetText.h"

namespace {

constexpr int kWindowLags = 100;
constexpr int kLeastLagDistance = 500;
constexpr std::size_t kRecordsPerCandidate = 10;

struct eQuality {
    double leastPercent;
    const char* word;
};

/// The words that the synchronisation shows for the share of a perfect correlation; below the last, "No Correlation".
constexpr eQuality kQualities[] = {{99, "Excellent"}, {95, "Good"}, {80, "Moderate"}, {50, "Weak"}, {20, "Poor"}};

/// The estimates leave only the few lags that could win, and these are summed exactly. The earlier wins a tie.
std::optional<eSyncCandidate> bestOfWindow(const eSpeedSeries& speeds, const eCorrelationEstimates& estimates,
                                           int firstLag, int endLag)
{
    double assured = std::numeric_limits<double>::lowest();
    for (int lag = firstLag; lag < endLag; ++lag) {
        if (const auto estimate = estimates.at(lag))
            assured = std::max(assured, estimate->value - estimate->error);
    }

    std::optional<eSyncCandidate> best;
    bool triedConstant = false;
    for (int lag = firstLag; lag < endLag; ++lag) {
        const auto estimate = estimates.at(lag);
        if (!estimate || estimate->value + estimate->error < assured ||
            (estimate->error == 0 && std::exchange(triedConstant, true)))
            continue;
        const std::optional<double> correlation = correlationAtLag(speeds, lag);
        if (correlation && std::isfinite(*correlation) && (!best || *correlation > best->correlation))
            best = {.lag = lag, .correlation = *correlation};
    }
    return best;
}

std::vector<eSyncCandidate> bestPerLagWindow(const eSpeedSeries& speeds, eProgress& progress)
{
    const eCorrelationEstimates estimates(speeds);
    const int reach = static_cast<int>(std::max(speeds.log.size(), speeds.camera.size()));
    std::vector<eSyncCandidate> records;
    for (int first = -reach; first <= reach; first += kWindowLags) {
        progress.update(static_cast<int>(std::int64_t{first + reach} * 100 / (2 * std::int64_t{reach} + 1)));
        if (const auto best = bestOfWindow(speeds, estimates, first, std::min(first + kWindowLags, reach + 1)))
            records.push_back(*best);
    }
    return records;
}

std::vector<int> localMaxima(std::span<const double> series)
{
    std::vector<int> peaks;
    for (int i = 1; i + 1 < std::ssize(series); ++i) {
        if (series[i] > series[i - 1] && series[i] > series[i + 1])
            peaks.push_back(i);
    }
    return peaks;
}

int peakScore(const std::vector<int>& logPeaks, const std::vector<int>& cameraPeaks, int lag)
{
    std::int64_t sum = 0;
    for (const int peak : logPeaks) {
        const int place = peak + lag;
        const auto next = std::lower_bound(cameraPeaks.begin(), cameraPeaks.end(), place);
        int distance = next == cameraPeaks.end() ? std::numeric_limits<int>::max() : *next - place;
        if (next != cameraPeaks.begin())
            distance = std::min(distance, place - *std::prev(next));
        sum += distance;
    }
    return clampToInt(sum);
}

bool isBetter(const eSyncCandidate& a, const eSyncCandidate& b)
{
    return a.correlation != b.correlation ? a.correlation > b.correlation : a.score < b.score;
}

/// The score only breaks ties, so the records that cannot be among the kept ones never need theirs.
void keepBest(std::vector<eSyncCandidate>& records, std::size_t kept, const eSpeedSeries& speeds)
{
    std::stable_sort(records.begin(), records.end(), isBetter);
    if (records.size() > kept) {
        const double least = records[kept].correlation;
        std::erase_if(records, [least](const eSyncCandidate& record) { return record.correlation < least; });
    }
    const std::vector<int> logPeaks = localMaxima(speeds.log);
    const std::vector<int> cameraPeaks = localMaxima(speeds.camera);
    for (eSyncCandidate& record : records)
        record.score = peakScore(logPeaks, cameraPeaks, record.lag);
    std::stable_sort(records.begin(), records.end(), isBetter);
    records.resize(std::min(records.size(), kept));
}

}  // namespace

std::vector<eSyncCandidate> findSyncCandidates(const eSpeedSeries& speeds, std::size_t maximum, eProgress& progress)
{
    std::vector<eSyncCandidate> records = bestPerLagWindow(speeds, progress);
    keepBest(records, kRecordsPerCandidate * maximum, speeds);

    std::vector<eSyncCandidate> picked;
    for (const eSyncCandidate& record : records) {
        const auto isNear = [&](const eSyncCandidate& other) {
            return std::abs(other.lag - record.lag) < kLeastLagDistance;
        };
        if (picked.size() < maximum && std::none_of(picked.begin(), picked.end(), isNear))
            picked.push_back(record);
    }
    return picked;
}

wxString offsetText(const eSyncCandidate& candidate)
{
    const int offset = truncateToInt(candidate.offsetMs);
    const eOffsetTexts texts = offsetTexts(offset);
    return formatText("%s%02d:%s.%s", wxString(offset < 0 ? "-" : ""), std::abs(offset / kMillisecondsPerMinute),
                      texts[kSecondsField], texts[kMillisecondsField]);
}

wxString correlationText(const eSyncCandidate& candidate)
{
    return formatFixed(candidate.correlation * 100, 1) + "%";
}

wxString qualityText(const eSyncCandidate& candidate)
{
    for (const eQuality& quality : kQualities) {
        if (candidate.correlation * 100 >= quality.leastPercent)
            return quality.word;
    }
    return "No Correlation";
}

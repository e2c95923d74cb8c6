// The laps, out laps and in laps that every analysis skips.
#pragma once

#include <cstdint>
#include <vector>

struct eSwapShifts;

enum class eExclusionKind { Lap, OutLap, InLap };

struct eExcludedRange {
    int startTick = 0;
    int endTick = 0;  ///< the tick after its last
    eExclusionKind kind = eExclusionKind::Lap;
    int index = 0;  ///< of the lap in the store; of the log for an out lap or in lap

    /// Made by the lap table for a missing section time. It lasts until the next rebuild and is not saved.
    bool automatic = false;

    bool operator==(const eExcludedRange&) const = default;
};

/// Set just before the section times are rebuilt, it includes the laps that the user excluded. `refreshAllViews`
/// clears it.
inline bool theExclusionResetFlag = false;

/// Nothing here sends a broadcast: call `refreshAllViews` after a change.
class eExcludedRanges {
public:
    /// Sorted by start.
    [[nodiscard]] const std::vector<eExcludedRange>& ranges() const { return m_ranges; }
    [[nodiscard]] int count() const { return static_cast<int>(m_ranges.size()); }

    /// -1 for an index out of range.
    [[nodiscard]] int startAt(int range) const
    {
        return range >= 0 && range < count() ? m_ranges[range].startTick : -1;
    }
    [[nodiscard]] int endAt(int range) const { return range >= 0 && range < count() ? m_ranges[range].endTick : -1; }

    [[nodiscard]] bool contains(int lap) const { return contains(eExclusionKind::Lap, lap); }
    [[nodiscard]] bool contains(eExclusionKind kind, int index) const;
    [[nodiscard]] bool containsTick(int tick) const;
    [[nodiscard]] bool containsStep(int step) const;

    /// The starts and the ends, pairwise, of the parts of the window that no range covers.
    [[nodiscard]] std::vector<int> keptStartsWithin(int startTick, int endTick) const;
    [[nodiscard]] std::vector<int> keptEndsWithin(int startTick, int endTick) const;

    /// A range that is there already is not added again, but stops being automatic.
    void add(const eExcludedRange& range);

    /// These ignore an index out of range. A log without laps is its own out lap and its own in lap.
    void exclude(eExclusionKind kind, int index, bool automatic = false);
    void excludeLap(int lap) { exclude(eExclusionKind::Lap, lap); }
    void excludeOutLap(int file) { exclude(eExclusionKind::OutLap, file); }
    void excludeInLap(int file) { exclude(eExclusionKind::InLap, file); }

    void include(eExclusionKind kind, int index);
    void includeLap(int lap) { include(eExclusionKind::Lap, lap); }

    /// Includes the laps that were excluded automatically, or all laps. Out laps and in laps stay as they are.
    void includeLaps(bool automaticOnly);
    void clear() { edit().clear(); }

    /// After the store's laps have changed: a lap is excluded when its middle lies in an excluded lap of before.
    void followLaps();

    /// After the store has done the same, with what it returned.
    void onFilesSwapped(int file, const eSwapShifts& shifts);
    void onFileRemoved(int file, int startTick, int endTick, int distance);

    /// Changes with every change of the ranges, to a number not seen before, and stays with them in a copy.
    [[nodiscard]] std::uint64_t revision() const { return m_revision; }

    /// The ranges, whatever their revisions.
    bool operator==(const eExcludedRanges& other) const { return m_ranges == other.m_ranges; }

private:
    /// Every change goes through here.
    std::vector<eExcludedRange>& edit();

    std::vector<eExcludedRange> m_ranges;
    std::uint64_t m_revision = 0;
};

extern eExcludedRanges theExcludedRanges;

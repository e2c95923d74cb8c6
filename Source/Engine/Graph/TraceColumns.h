// Sorts the samples of a buffer into the pixel columns of a plot.
#pragma once

#include "Engine/Graph/LapPass.h"
#include "Engine/Store/LogBuffer.h"

/// So many columns beyond either edge of a plot can still reach into it with a wide pen or a marker.
inline constexpr int kColumnMargin = 8;

/// The samples from `first` up to `end`, which all lie at one x.
struct eColumn {
    int x = 0;
    int first = 0;
    int end = 0;
};

/// The columns that hold samples, in the samples' order, with one sample beyond each margin so that a line enters and
/// leaves the plot. None for a buffer outside the view or the pass, or with fewer than two samples.
[[nodiscard]] std::vector<eColumn> visibleColumns(const eLogBuffer& buffer, const eLapPass& pass, int plotWidth,
                                                  int firstIndex = 0);

/// The first index from `first` up to `end` for which `holds` is false, or `end`. It must be true of a leading part.
template <typename Predicate>
[[nodiscard]] int firstFailing(int first, int end, Predicate holds)
{
    while (first < end) {
        const int middle = first + (end - first) / 2;
        if (holds(middle))
            first = middle + 1;
        else
            end = middle;
    }
    return first;
}

// One channel summarised over a lap, or over one sector, segment or drag distance of it.
//
// The results are physical values. There is none where no sample was read: for a reader without data, an index out of
// range, an empty section or a missing time.
#pragma once

#include <optional>

class eChannelReader;

/// The values are stored in layouts.
enum class eSummaryParameter { Min = 0, Max = 1, Average = 2 };

inline constexpr int kWholeLap = -1;

/// The frame in which the lap had covered the same share of its distance as `centimetres` is of the reference track.
/// It lies within the lap; 0 for an index that is no lap.
[[nodiscard]] int lapStepAtDistance(double centimetres, int lap);

/// Reads one value for each point of the segment but its last.
[[nodiscard]] std::optional<double> segmentChannelSummary(int segment, int lap, eSummaryParameter parameter,
                                                          eChannelReader& reader);
[[nodiscard]] std::optional<double> segmentChannelMin(int segment, int lap, eChannelReader& reader);
[[nodiscard]] std::optional<double> segmentChannelMax(int segment, int lap, eChannelReader& reader);
[[nodiscard]] std::optional<double> segmentChannelAverage(int segment, int lap, eChannelReader& reader);

/// From the drag distance before `column` to that one, every 50 ms.
[[nodiscard]] std::optional<double> dragSectionChannelSummary(int column, int lap, eSummaryParameter parameter,
                                                              eChannelReader& reader);

/// Reads one value for each frame of the whole lap (a negative `sector`), or for each track point of a sector.
[[nodiscard]] std::optional<double> computeLapChannelSummary(int lap, int sector, eChannelReader& reader,
                                                             eSummaryParameter parameter);

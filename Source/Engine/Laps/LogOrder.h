// Removing and swapping loaded logs, with laps, exclusions, line crossings and section times kept in step.
#pragma once

struct eSwapShifts;

/// Both do the store's share too, and end in the broadcasts for the store and the laps. Save the side file before
/// removing its log.
void removeLogWithLaps(int file);
void swapLogsWithLaps(int file);

/// Forgets the start line, the exclusions, the section times and the circuit. The reference track stays.
void clearLapModel();

/// By how much the swap that the store has just made moved what lay at `tick`.
[[nodiscard]] int shiftAfterSwap(int tick, int file, const eSwapShifts& shifts);

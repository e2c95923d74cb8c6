// The large log that the benchmarks share.
#pragma once

#include "Support/Logs/SimulatedLog.h"

/// A gzipped circuit log of about that many hours, 200 channels and 60 MB an hour. It is written into the sandbox
/// when first asked for, which takes some seconds.
[[nodiscard]] const eSimulatedRun& hourLog(int hours = 1);

/// Loads it in place of all other logs; throws on failure.
void loadHourLog(int hours = 1);

// The samples of "cl.timeSlip": by how many ticks the compared lap trails the base lap at the same distance.
#pragma once

#include "Engine/Store/ChannelData.h"
#include "Engine/Store/DistanceTable.h"
#include "Engine/Store/LogLap.h"

/// Adds zeros over the base lap, one a tick.
void createBuffer(eLogChannelData& data, const eLogLap& base);

/// Adds the slip over the compared lap, one sample a tick. Two laps never measure quite the same distance; the time
/// which that difference takes is spread over the lap, so that the slip ends at the difference of the lap times.
void compareLapBuffers(eLogChannelData& data, const eLogLap& compared, const eLogLap& base,
                       const eDistanceTable& distance);

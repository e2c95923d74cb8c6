// Writes every second GPS fix as two frames of a CAN trace.
#pragma once

#include "Engine/Export/GraphLogExporter.h"

/// The tab must show gps.latitude, gps.longitude, gps.speed and gps.serialNumber. The exporter itself tells the user
/// when it does not, and when the file is written.
class eExportGPSToTRC : public eGraphLogExporter {
public:
    [[nodiscard]] bool exportLog(const wxString& path, const eGraphTab& tab, int firstTick, int lastTick) override;
};

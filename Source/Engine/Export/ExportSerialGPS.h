// Writes every second GPS fix as two NMEA sentences in a C++ header.
#pragma once

#include "Engine/Export/GraphLogExporter.h"

/// Needs the same channels, and talks to the user in the same way, as eExportGPSToTRC.
class eExportSerialGPS : public eGraphLogExporter {
public:
    [[nodiscard]] bool exportLog(const wxString& path, const eGraphTab& tab, int firstTick, int lastTick) override;
};

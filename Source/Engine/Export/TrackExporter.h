// Writes a run as the CAN traffic that would replay it.
#pragma once

#include "Engine/Export/GraphLogExporter.h"

/// For "x.h" it writes that C header, the bare bytes in "x.h.bin", those compressed in "x.h.cmpr", and the compressed
/// bytes as C source in "x.hh". The set of channels is fixed: the tab plays no part.
class eTrackExporter : public eGraphLogExporter {
public:
    [[nodiscard]] bool exportLog(const wxString& path, const eGraphTab& tab, int firstTick, int lastTick) override;
};

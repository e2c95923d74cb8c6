// The graph log's commands that write a file. The exports cover the selection, or else all the loaded logs.
#pragma once

#include "Engine/Graph/BaseLapAxis.h"

#include <wx/string.h>

class eGraphLogWindow;
class wxWindow;

/// Starts in the working folder, and makes the chosen one the next. Empty when cancelled.
[[nodiscard]] wxString askExportPath(wxWindow& parent, const wxString& title, const wxString& name,
                                     const wxString& wildcard);

/// In a comparison a selection stands for ticks of the base lap.
[[nodiscard]] eTickSpan exportedTicks(const eGraphLogWindow& window);

// The window must have a tab.

void exportRawCsv(eGraphLogWindow& window);
void exportTrc(eGraphLogWindow& window);
void exportSerialGps(eGraphLogWindow& window);
void exportTrackData(eGraphLogWindow& window);
void exportPng(eGraphLogWindow& window);
void showAutoExportWizard(eGraphLogWindow& window);

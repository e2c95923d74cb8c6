#include "UI/Graph/GraphExports.h"

#include "Engine/Base/DateStamp.h"
#include "Engine/Export/ExportGPSToTRC.h"
#include "Engine/Export/ExportSerialGPS.h"
#include "Engine/Export/TrackExporter.h"
#include "Engine/Store/LogStore.h"
#include "UI/Export/AutoExportWizard.h"
#include "UI/Export/ExportWizardCSV.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Graph/GraphContainer.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Theme/DialogLayout.h"

namespace {

void exportWithFileDialog(eGraphLogWindow& window, eGraphLogExporter&& exporter, const wxString& title,
                          const wxString& name, const wxString& wildcard)
{
    const eTickSpan ticks = exportedTicks(window);
    if (const wxString path = askExportPath(window, title, name, wildcard); !path.empty())
        exporter.exportAndReport(path, *window.activeTab(), ticks.first, ticks.last);
}

}  // namespace

wxString askExportPath(wxWindow& parent, const wxString& title, const wxString& name, const wxString& wildcard)
{
    return askSavePath({.parent = &parent,
                        .title = title,
                        .folder = wxGetCwd(),
                        .name = name,
                        .wildcard = wildcard,
                        .changeWorkingFolder = true});
}

eTickSpan exportedTicks(const eGraphLogWindow& window)
{
    const std::optional<eGraphSelection> selection = window.selection();
    return selection ? ticksBetween(selection->start, selection->end) : eTickSpan{0, theLogStore.tickCount};
}

void exportRawCsv(eGraphLogWindow& window)
{
    const eTickSpan ticks = exportedTicks(window);
    eExportWizardCSV dialog(&window, window.activeTab(), ticks.first, ticks.last);
    setScaledDialogSize(&dialog, {800, 500});
    centreInWorkArea(&dialog, false);
    if (dialog.ShowModal() == wxID_OK)
        exportWithFileDialog(window, dialog.exporter(), "Export raw data to CSV", dateTimeStamp(),
                             "CSV files *.csv|*.csv");
}

void exportTrc(eGraphLogWindow& window)
{
    exportWithFileDialog(window, eExportGPSToTRC(), "Export GPS data to TRC", dateTimeStamp(), "TRC files *.trc|*.trc");
}

void exportSerialGps(eGraphLogWindow& window)
{
    exportWithFileDialog(window, eExportSerialGPS(), "Export Serial GPS data", "SerialGpsData",
                         "Serial GPS files *.h|*.h");
}

void exportTrackData(eGraphLogWindow& window)
{
    exportWithFileDialog(window, eTrackExporter(), "Export track data", "TrackLogData", "Track data files *.h|*.h");
}

void exportPng(eGraphLogWindow& window)
{
    const wxString path = askExportPath(window, "Export graph to PNG", dateTimeStamp(), "PNG files *.png|*.png");
    if (!path.empty())
        window.canvas().copyToBitmap(path);
}

void showAutoExportWizard(eGraphLogWindow& window)
{
    eAutoExportWizard(&window, *window.activeTab()).ShowModal();
}

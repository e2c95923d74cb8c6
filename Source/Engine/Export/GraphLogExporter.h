// What all exporters have in common: they turn a range of ticks into a file.
#pragma once

#include <wx/string.h>

class eGraphTab;
class eOutputFile;

class eGraphLogExporter {
public:
    virtual ~eGraphLogExporter() = default;

    /// Writes the ticks from `firstTick` up to but excluding `lastTick`; `tab` names the channels. A file that cannot
    /// be written gives false, stays as it was, and is for the caller to report.
    [[nodiscard]] virtual bool exportLog(const wxString& path, const eGraphTab& tab, int firstTick, int lastTick) = 0;

    /// `exportLog`, followed by an error box that names the file that could not be written, or for which memory ran
    /// out.
    bool exportAndReport(const wxString& path, const eGraphTab& tab, int firstTick, int lastTick);

protected:
    /// Puts the file in its place, and notes a failure for `exportAndReport`.
    [[nodiscard]] bool commit(eOutputFile& file, const wxString& path);

private:
    wxString m_failedPath;
};

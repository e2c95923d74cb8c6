#include "Engine/Export/GraphLogExporter.h"

#include "Engine/Base/OutputFile.h"

bool eGraphLogExporter::exportAndReport(const wxString& path, const eGraphTab& tab, int firstTick, int lastTick)
{
    m_failedPath.clear();
    const bool exported = exportLog(path, tab, firstTick, lastTick);
    if (!m_failedPath.empty())
        showSaveError(m_failedPath);
    return exported;
}

bool eGraphLogExporter::commit(eOutputFile& file, const wxString& path)
{
    const bool saved = file.commit();
    if (!saved)
        m_failedPath = path;
    return saved;
}

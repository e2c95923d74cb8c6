#include "Engine/Export/GraphLogExporter.h"

#include "Engine/Base/Notifier.h"
#include "Engine/Base/OutputFile.h"
#include "Platform/Memory.h"

#include <new>

bool eGraphLogExporter::exportAndReport(const wxString& path, const eGraphTab& tab, int firstTick, int lastTick)
{
    m_failedPath.clear();
    bool exported = false;
    try {
        exported = exportLog(path, tab, firstTick, lastTick);
    } catch (const std::bad_alloc&) {
        // The file that was begun has gone with the exporter's state, and the old one is as it was.
        releaseFreedMemory();
        showError(formatText("Not enough memory to export '%s'.", path));
        return false;
    }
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

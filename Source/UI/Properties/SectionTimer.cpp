#include "UI/Properties/SectionTimer.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Trace.h"
#include "Platform/Processor.h"

#include <algorithm>

#include <wx/ffile.h>

eSectionTimer theSectionTimer;

wxString eSectionTimerEntry::summary() const
{
    constexpr double kCyclesPerUnit = 1000.0;
    double least = 1e25;
    double most = 0;
    double total = 0;
    for (const std::int64_t sample : samples) {
        const double duration = static_cast<double>(sample) / kCyclesPerUnit;
        least = std::min(least, duration);
        most = std::max(most, duration);
        total += duration;
    }
    const int count = static_cast<int>(samples.size());
    const auto text = [](double value) { return formatFixed(value, 1, '.'); };
    return formatText("%s  MIN: %s  MAX: %s  AVG: %s TOTAL: %s NUM: %d \n", name, text(least), text(most),
                      text(total / std::max(count, 1)), text(total), count);
}

eSectionTimerEntry* eSectionTimer::find(const wxString& name)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&name](const eSectionTimerEntry& entry) { return entry.name == name; });
    return found == m_entries.end() ? nullptr : &*found;
}

void eSectionTimer::start(const wxString& name)
{
    eSectionTimerEntry* entry = find(name);
    if (!entry)
        entry = &m_entries.emplace_back(eSectionTimerEntry{name});
    entry->start = readTimeStampCounter();
}

void eSectionTimer::stop(const wxString& name)
{
    const std::int64_t now = readTimeStampCounter();
    if (eSectionTimerEntry* entry = find(name))
        entry->addSample(now);
}

bool eSectionTimer::dump(const wxString& path)
{
    wxString text = "----------------------------------------------- \n";
    for (const eSectionTimerEntry& entry : m_entries)
        text += entry.summary();

    wxFFile file(path, "a");
    if (!file.IsOpened() || !file.Write(text, wxConvUTF8) || !file.Close())
        return false;
    clear();
    return true;
}

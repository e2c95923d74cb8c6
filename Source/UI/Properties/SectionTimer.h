// A developer's aid: times named sections of code in processor cycles, and appends a summary to a text file.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

struct eSectionTimerEntry {
    wxString name;
    std::vector<std::int64_t> samples;
    std::int64_t start = 0;

    void addSample(std::int64_t now) { samples.push_back(now - start); }

    /// Its line of the summary, in thousands of cycles.
    [[nodiscard]] wxString summary() const;
};

class eSectionTimer {
public:
    /// Starting a running section restarts it.
    void start(const wxString& name);

    /// Ignores a name that was never started.
    void stop(const wxString& name);

    /// Appends the summary and clears the list. When the file cannot be written: false, and the list stays.
    bool dump(const wxString& path);
    void clear() { m_entries.clear(); }

    [[nodiscard]] const std::vector<eSectionTimerEntry>& entries() const { return m_entries; }

private:
    [[nodiscard]] eSectionTimerEntry* find(const wxString& name);

    std::vector<eSectionTimerEntry> m_entries;
};

extern eSectionTimer theSectionTimer;

// The reports, and the bookmarks that they own in the log store. Positions must be valid.
#pragma once

#include "Engine/Maths/Report.h"

/// Ids have 16 bits, and the last of them is not used.
inline constexpr int kMaxReports = 0xFFFF;

class eReportManager {
public:
    [[nodiscard]] const std::vector<eReport>& reports() const { return m_reports; }
    [[nodiscard]] int findReportIndex(int reportId) const;

    /// The position of the report of exactly that name, or -1.
    [[nodiscard]] int findReport(const wxString& name) const;

    /// Appends it with the lowest unused id, which is returned; -1 when there is none.
    int addReport(eReport report);

    /// The report keeps its id, its lock and, until it is run again, its bookmarks.
    void setReport(int reportIndex, const eReport& report);

    /// Their bookmarks go with them.
    void removeReport(int reportIndex);
    void removeUnlocked();

    /// Replaces every report's bookmarks in one loaded log, or in all, and refreshes the bookmark overview. With
    /// `showResults`, a box names the reports that found something, if any did.
    void runAll(bool showResults, int fileIndex);
    void runAll(bool showResults);

    /// Each adds the reports of a file. A failure is reported and changes nothing.
    bool loadReportsXML(const wxString& path);
    bool loadDefault();

    /// Adds them, or replaces those of the same names. False when ids ran out.
    [[nodiscard]] bool merge(const std::vector<eReport>& reports);

private:
    int insert(eReport report);
    void runOnFiles(bool showResults, int firstFile, int endFile);

    std::vector<eReport> m_reports;
};

extern eReportManager theReportManager;

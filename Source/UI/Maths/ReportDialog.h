// Edits a report: its name, severity, threshold and conditions. OK checks and stores them.
#pragma once

#include "Engine/Base/Array.h"
#include "Engine/Maths/Report.h"

#include <wx/dialog.h>

class eChannelCtrl;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

class eReportDialog : public wxDialog {
public:
    eReportDialog(wxWindow* parent, int position);

    /// Marks the channels that do not exist.
    void updateChannelStates();
    void updateExpressionLabel();

private:
    struct ConditionRow {
        eChannelCtrl* channel = nullptr;
        wxChoice* comparison = nullptr;
        wxTextCtrl* value = nullptr;
        wxChoice* logicalOperator = nullptr;
    };

    [[nodiscard]] ConditionRow makeRow(const eReportCondition& condition);

    /// The report as the controls have it. `problems` receives what forbids storing it.
    [[nodiscard]] eReport readReport(eArray<wxString>& problems) const;
    [[nodiscard]] eReportCondition readCondition(int row, eArray<wxString>& problems) const;
    void onOK(wxCommandEvent& event);

    int m_position;
    eReport m_stored;
    wxTextCtrl* m_name;
    wxChoice* m_severity;
    wxTextCtrl* m_threshold;
    std::array<ConditionRow, kReportConditionCount> m_rows;
    wxStaticText* m_expression = nullptr;
};

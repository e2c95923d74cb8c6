#include "UI/Maths/ReportDialog.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Channels/Ticks.h"
#include "Engine/Maths/MathInput.h"
#include "Engine/Maths/ReportManager.h"
#include "UI/Maths/EditorChecks.h"
#include "UI/Maths/EditorControls.h"
#include "UI/Theme/Colours.h"
#include "UI/Widgets/ChannelCtrl.h"

#include <limits>

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kNameWidth = 240;
constexpr int kNumberWidth = 110;
constexpr int kExpressionLines = 2;

}  // namespace

eReportDialog::eReportDialog(wxWindow* parent, int position)
    : wxDialog(parent, wxID_ANY, "Report Editor"), m_position(position), m_stored(theReportManager.reports()[position]),
      m_name(makeField(this, m_stored.name, kNameWidth)),
      m_severity(makeChoice(this, kSeverityNames, static_cast<int>(m_stored.severity))),
      m_threshold(makeField(this, doubleToString(ticksToSeconds(m_stored.threshold)), kNumberWidth))
{
    wxSizer* rows = makeRowGrid();
    addLabelledRow(*rows, "Name:", {m_name});
    addLabelledRow(*rows, "Severity:", {m_severity});
    addLabelledRow(*rows, "Threshold [s]:", {m_threshold});
    for (int i = 0; i < kReportConditionCount; ++i) {
        const ConditionRow& row = m_rows[i] = makeRow(m_stored.conditions[i]);
        addLabelledRow(*rows, formatText("Condition %i:", i + 1),
                       {row.channel, row.comparison, row.value, row.logicalOperator});
    }
    m_rows.back().logicalOperator->Hide();  // nothing follows for it to join

    m_expression = new wxStaticText(this, wxID_ANY, {}, wxDefaultPosition, {1, kExpressionLines * GetCharHeight()},
                                    wxST_NO_AUTORESIZE);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(rows);
    content->Add(m_expression, 1, wxEXPAND | wxALL, kEditorBorder);
    finishEditorLayout(this, content);

    updateChannelStates();
    updateExpressionLabel();
    for (const auto& changed : {wxEVT_TEXT, wxEVT_CHOICE})
        Bind(changed, [this](wxCommandEvent&) { updateExpressionLabel(); });
    Bind(wxEVT_BUTTON, &eReportDialog::onOK, this, wxID_OK);
    m_name->SetFocus();
}

eReportDialog::ConditionRow eReportDialog::makeRow(const eReportCondition& condition)
{
    auto* channel = new eChannelCtrl(this, [this] {
        updateChannelStates();
        updateExpressionLabel();
    });
    channel->text().ChangeValue(condition.channel);
    channel->text().SetMinSize(m_name->GetMinSize());
    return {channel, makeChoice(this, kComparisonTexts, static_cast<int>(condition.comparison)),
            makeField(this, exactDoubleToString(condition.value), kNumberWidth),
            makeChoice(this, kLogicalOperatorTexts, static_cast<int>(condition.logicalOperator))};
}

void eReportDialog::updateChannelStates()
{
    for (const ConditionRow& row : m_rows) {
        wxTextCtrl& field = row.channel->text();
        const wxString name = trimmed(field.GetValue());
        field.SetForegroundColour(name.empty() || findMathInput(name) ? kTextColour() : *wxRED);
    }
}

void eReportDialog::updateExpressionLabel()
{
    eArray<wxString> problems;
    m_expression->SetLabelText("Expression: " + readReport(problems).expressionText());
}

eReportCondition eReportDialog::readCondition(int row, eArray<wxString>& problems) const
{
    const ConditionRow& controls = m_rows[row];
    eReportCondition condition{
        .channel = trimmed(controls.channel->text().GetValue()),
        .comparison = static_cast<eComparison>(controls.comparison->GetSelection()),
        .logicalOperator = static_cast<eLogicalOperator>(controls.logicalOperator->GetSelection()),
    };
    const bool hasValue = parseFiniteDouble(trimmed(controls.value->GetValue()), condition.value);
    if (condition.isBlank())
        return condition;

    // A report written for another device's channels can still be edited.
    if (condition.channel != trimmed(m_stored.conditions[row].channel) && !findMathInput(condition.channel))
        problems.push_back(formatText("Unknown channel '%s'", condition.channel));
    if (!hasValue)
        problems.push_back(formatText("The value of condition %i is not a number", row + 1));
    return condition;
}

eReport eReportDialog::readReport(eArray<wxString>& problems) const
{
    eReport report = m_stored;
    report.name = trimmed(m_name->GetValue());
    if (report.name.empty())
        problems.push_back("Report name can't be empty");
    else if (isNameTaken(theReportManager.reports(), m_position, report.name, eLetterCase::Matters))
        problems.push_back("This report name is already taken");

    report.severity = static_cast<eSeverity>(m_severity->GetSelection());

    // The threshold is kept in ticks, which hold a little more than 49 days.
    constexpr int kLongestThreshold = std::numeric_limits<int>::max() / kTicksPerSecond;  // whole seconds
    const double seconds = stringToFiniteDouble(trimmed(m_threshold->GetValue()), -1);
    if (seconds < 0)
        problems.push_back("The threshold must be a number of seconds, 0 or more");
    else if (seconds > kLongestThreshold)
        problems.push_back(formatText("The threshold can be %i seconds at most", kLongestThreshold));
    report.threshold = roundToInt(seconds * kTicksPerSecond);

    for (int row = 0; row < kReportConditionCount; ++row)
        report.conditions[row] = readCondition(row, problems);
    if (std::ranges::all_of(report.conditions, &eReportCondition::isBlank))
        problems.push_back("A report needs at least one condition");
    return report;
}

void eReportDialog::onOK(wxCommandEvent& event)
{
    eArray<wxString> problems;
    const eReport report = readReport(problems);
    if (!acceptUnless(problems))
        return;
    theReportManager.setReport(m_position, report);
    event.Skip();
}

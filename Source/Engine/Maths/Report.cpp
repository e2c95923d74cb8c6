#include "Engine/Maths/Report.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Maths/MathInput.h"
#include "Engine/Store/LoadedLogFile.h"

namespace {

using eTruthBlock = std::array<bool, kMathBlockSize>;

/// Follows one condition through one log, tick by tick.
class eConditionReader {
public:
    eConditionReader(const eReportCondition& condition, eLogicalOperator joinedBy, const eLogFileSpan& log)
        : m_input(findMathInput(trimmed(condition.channel)).value_or(eMathInput{})),
          m_firstTick(m_input.firstTickIn(log).value_or(log.endTick)),
          m_compare(findMathOperator(condition.comparisonText(), 2)->compute), m_joinedBy(joinedBy)
    {
        m_limit.fill(condition.value);
    }

    /// Joins this condition to the outcome of those before it, for `count` ticks.
    void joinTo(eTruthBlock& holds, int firstTick, int count)
    {
        m_input.read(firstTick, 1, count);
        const std::array<const eMathBlock*, 2> operands = {&m_input.block(), &m_limit};
        eMathBlock compared;
        m_compare(compared, operands.data());
        for (int i = 0; i < count; ++i) {
            const bool met = compared[i] != 0 && firstTick + i >= m_firstTick;
            holds[i] = m_joinedBy == eLogicalOperator::And ? holds[i] && met : holds[i] || met;
        }
    }

private:
    eMathInputReader m_input;
    int m_firstTick;
    eMathFunction::Computation m_compare;
    eLogicalOperator m_joinedBy;
    eMathBlock m_limit;
};

std::vector<eConditionReader> openConditions(const eReport& report, const eLogFileSpan& log)
{
    std::vector<eConditionReader> readers;
    eLogicalOperator joinedBy = eLogicalOperator::Or;  // the first one joins a block that holds nowhere
    for (const eReportCondition& condition : report.conditions) {
        if (!condition.isBlank()) {
            readers.emplace_back(condition, joinedBy, log);
            joinedBy = condition.logicalOperator;
        }
    }
    return readers;
}

}  // namespace

bool eReportCondition::isBlank() const
{
    return trimmed(channel).empty();
}

wxString eReport::expressionText() const
{
    wxString text;
    wxString lastJoint;
    wxString nextJoint;
    for (const eReportCondition& condition : conditions) {
        if (condition.isBlank())
            continue;
        // Without brackets a reader would let "and" bind tighter than the "or" before it.
        if (!lastJoint.empty() && lastJoint != nextJoint)
            text = "(" + text + ")";
        text << nextJoint << trimmed(condition.channel) << ' ' << condition.comparisonText() << ' '
             << doubleToString(condition.value);
        lastJoint = nextJoint;
        nextJoint = " " + condition.operatorText() + " ";
    }
    return text;
}

std::vector<eBookmark> eReport::evaluate(const eLogFileSpan& log) const
{
    std::vector<eBookmark> found;
    eBookmark stretch{.title = name, .text = expressionText(), .severity = severity, .owner = id};
    bool holding = false;
    const auto turnAt = [&](int tick) {
        holding = !holding;
        (holding ? stretch.start : stretch.end) = tick;
        if (!holding && stretch.end - stretch.start >= threshold)
            found.push_back(stretch);
    };

    std::vector<eConditionReader> readers = openConditions(*this, log);
    for (int tick = log.startTick; tick < log.endTick; tick += kMathBlockSize) {
        const int count = std::min(kMathBlockSize, log.endTick - tick);
        eTruthBlock holds{};
        for (eConditionReader& reader : readers)
            reader.joinTo(holds, tick, count);
        for (int i = 0; i < count; ++i) {
            if (holds[i] != holding)
                turnAt(tick + i);
        }
    }
    if (holding)
        turnAt(log.endTick);
    return found;
}

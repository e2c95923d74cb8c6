// A report: conditions on channels, whose stretches of truth become bookmarks.
#pragma once

#include "Engine/Store/Bookmark.h"

#include <array>
#include <vector>

struct eLogFileSpan;

enum class eComparison { Greater, Less, GreaterOrEqual, LessOrEqual, Equal, NotEqual };
enum class eLogicalOperator { And, Or };

/// As the user and the maths file write them, in the order of the enumerators.
inline constexpr std::array kComparisonTexts = {">", "<", ">=", "<=", "=", "!="};
inline constexpr std::array kLogicalOperatorTexts = {"and", "or"};

struct eReportCondition {
    wxString channel;  ///< a channel, a bit or an alias
    eComparison comparison = eComparison::Greater;
    double value = 0;                                          ///< in the channel's own unit
    eLogicalOperator logicalOperator = eLogicalOperator::And;  ///< joins the next condition that is not blank

    [[nodiscard]] bool isBlank() const;
    [[nodiscard]] wxString comparisonText() const { return kComparisonTexts[static_cast<int>(comparison)]; }
    [[nodiscard]] wxString operatorText() const { return kLogicalOperatorTexts[static_cast<int>(logicalOperator)]; }

    bool operator==(const eReportCondition&) const = default;
};

inline constexpr int kReportConditionCount = 3;

struct eReport {
    int id = -1;
    wxString name;
    bool isLocked = false;
    int threshold = 0;  ///< the shortest stretch that counts, in ticks
    eSeverity severity = eSeverity::Information;
    std::array<eReportCondition, kReportConditionCount> conditions;  ///< joined from left to right

    /// Such as "(ecu.clt > 105 or ecu.oilTemp > 130) and @RPM > 3000".
    [[nodiscard]] wxString expressionText() const;

    /// One bookmark for each stretch of the log in which the report holds for long enough; it ends at the first tick
    /// at which the report no longer does. A condition does not hold until its channel has a sample in this log.
    [[nodiscard]] std::vector<eBookmark> evaluate(const eLogFileSpan& log) const;

    bool operator==(const eReport&) const = default;
};

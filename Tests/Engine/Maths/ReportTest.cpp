#include "Engine/Maths/ReportManager.h"
#include "Engine/Store/LogStore.h"
#include "MathsFixture.h"

namespace {

using Reports = MathsFixture;
using eStretches = std::vector<std::pair<int, int>>;
using enum eComparison;
using enum eLogicalOperator;

eStretches stretchesOf(const std::vector<eBookmark>& bookmarks)
{
    eStretches stretches;
    for (const eBookmark& bookmark : bookmarks)
        stretches.emplace_back(bookmark.start, bookmark.end);
    return stretches;
}

TEST_F(Reports, FindTheStretchesInWhichTheirConditionsHold)
{
    fillChannel("ecu.clt", 1, {110, 90, 106, 107, 105, 90, 90, 90, 90, 120});
    fillChannel("ecu.flags", 1, {2, 2, 0}, 1500);
    const struct {
        std::array<eReportCondition, kReportConditionCount> conditions;
        int threshold;
        const char* text;
        eStretches stretches;
    } cases[] = {
        {{{{"ecu.clt", Greater, 105}}}, 500, "ecu.clt > 105", {{0, 500}, {1000, 2000}, {4500, 5000}}},
        {{{{"ecu.clt", GreaterOrEqual, 105}}}, 501, "ecu.clt >= 105", {{1000, 2500}}},
        {{{{"ecu.flags.fault", NotEqual, 1}}}, 0, "ecu.flags.fault != 1", {{2500, 5000}}},
        {{{{"ecu.clt", Equal, 110, Or}, {" ", Less, 0, And}, {"ecu.flags.fault", Equal, 1}}},
         0,
         "ecu.clt = 110 or ecu.flags.fault = 1",
         {{0, 500}, {1500, 2500}}},
        {{{{"@RPM", Greater, 0, Or}, {"no.such", Less, 1, And}, {"ecu.clt", LessOrEqual, 90.5}}},
         0,
         "(@RPM > 0 or no.such < 1) and ecu.clt <= 90.5",
         {{500, 1000}, {2500, 4500}}},
        {{{{"gps.speed", Less, 1}}}, 0, "gps.speed < 1", {}},
        {{}, 0, "", {}},
    };
    for (const auto& expected : cases) {
        const eReport report{.threshold = expected.threshold, .conditions = expected.conditions};
        EXPECT_EQ(report.expressionText(), expected.text);
        EXPECT_EQ(stretchesOf(report.evaluate(theLogStore.loadedFiles[0].span)), expected.stretches) << expected.text;
    }
}

TEST_F(Reports, ReplaceOnlyTheirOwnBookmarksInTheLogThatIsRun)
{
    const int second = appendLog(1000);
    theReportManager.addReport({.name = "Never", .conditions = {{{"@RPM", Greater, 9000}}}});
    eReport running{.name = "Running", .severity = eSeverity::Error, .conditions = {{{"@RPM", Greater, 500}}}};
    const int id = theReportManager.addReport(running);
    theLogStore.addBookmark({.start = 10, .end = 20});

    theReportManager.runAll(false);
    theReportManager.runAll(true, 1);
    EXPECT_EQ(sandbox().user.messages, std::vector<std::string>{"Report: Running"});
    EXPECT_EQ(stretchesOf(theLogStore.bookmarks()),
              (eStretches{{10, 20}, {0, kLogTicks}, {second, second + kLogTicks}}));
    EXPECT_EQ(theLogStore.bookmarks()[1],
              (eBookmark{0, kLogTicks, "Running", "@RPM > 500", eSeverity::Error, eBookmark::kNoCompareLap, {}, id}));

    // A bookmark that the user has taken over is not made a second time.
    theLogStore.detachBookmarkFromReport(1);
    theReportManager.runAll(false, 0);
    EXPECT_EQ(theLogStore.bookmarks().size(), 3U);

    theReportManager.removeReport(0);
    EXPECT_EQ(theReportManager.addReport({}), 0);
    theReportManager.removeReport(theReportManager.findReportIndex(id));
    EXPECT_EQ(stretchesOf(theLogStore.bookmarks()), (eStretches{{10, 20}, {0, kLogTicks}}));
}

}  // namespace

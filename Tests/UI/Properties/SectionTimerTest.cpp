#include "UI/Properties/SectionTimer.h"

#include "Support/Engine/Printers.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

TEST(SectionTimer, SummarisesInThousandsOfCycles)
{
    EXPECT_EQ((eSectionTimerEntry{"paint", {1500, 4000, 500}}.summary()),
              "paint  MIN: 0.5  MAX: 4.0  AVG: 2.0 TOTAL: 6.0 NUM: 3 \n");
}

TEST(SectionTimer, DumpAppendsAndClears)
{
    eSectionTimer timer;
    timer.start("a");
    timer.start("a");
    timer.stop("a");
    timer.stop("A");
    ASSERT_EQ(timer.entries().size(), 1U);
    ASSERT_EQ(timer.entries()[0].samples.size(), 1U);
    EXPECT_GT(timer.entries()[0].samples[0], 0);

    timer.clear();
    timer.start("open");
    const wxString path = sandbox().path("times.txt");
    EXPECT_FALSE(timer.dump(sandbox().path("missing/times.txt")));
    EXPECT_TRUE(timer.dump(path));
    EXPECT_TRUE(timer.dump(path));
    const std::string rule = std::string(47, '-') + " \n";
    EXPECT_EQ(fileContent(path),
              rule + "open  MIN: 10000000000000000905969664.0  MAX: 0.0  AVG: 0.0 TOTAL: 0.0 NUM: 0 \n" + rule);
}

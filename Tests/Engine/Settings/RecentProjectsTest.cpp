#include "Engine/Settings/RecentProjects.h"

TEST(RecentProjects, KeepTheTenNewestOnceEach)
{
    for (int i = 0; i < 12; ++i)
        theRecentProjects.remember(wxString::Format("/p%d", i), eProjectType::Circuit);
    const std::vector<eRecentProject>& entries = theRecentProjects.entries;
    theRecentProjects.remember(entries[5].path, eProjectType::Dyno);

    ASSERT_EQ(entries.size(), 10U);
    EXPECT_EQ(entries.front().path, "/p6");
    EXPECT_EQ(entries.front().type, eProjectType::Dyno);
    EXPECT_EQ(entries.back().path, "/p2");
}

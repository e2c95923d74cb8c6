#include "Engine/Maths/AliasManager.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Maths/ReportManager.h"
#include "Engine/TreeGroups/TreeGroupManager.h"
#include "Support/TestChannels.h"
#include "Support/TestMaths.h"

#include <gtest/gtest.h>

namespace {

class TreeGroups : public testing::Test {
protected:
    // The registry's math slots come with any channel layout.
    void SetUp() override { declareChannels({{.name = "ecu.rpm"}}); }
};
using enum eMathKind;

std::vector<eGroupMember> defineOneOfEach()
{
    return {{Channel, defineChannel("x", "k")},
            {Constant, defineConstant("k", 1)},
            {Alias, theAliasManager.addAlias("@X", {})},
            {Report, theReportManager.addReport({.name = "R"})}};
}

int groupWith(const wxString& name, const std::vector<eGroupMember>& members)
{
    const int group = theTreeGroupManager.addGroup(name);
    for (const eGroupMember& member : members)
        theTreeGroupManager.moveItem(theTreeGroupManager.groupOf(member), group, member.id, member.kind);
    return group;
}

TEST_F(TreeGroups, ADefinitionIsInOneGroupAndItsSuccessorInNone)
{
    const std::vector<eGroupMember> members = defineOneOfEach();
    groupWith("First", members);
    const int second = groupWith("Second", members);
    EXPECT_TRUE(theTreeGroupManager.groups()[0].members.empty());
    EXPECT_EQ(theTreeGroupManager.groups()[1].members, members);

    theTreeGroupManager.moveItem(second, -1, members[0].id, Channel);
    EXPECT_EQ(theTreeGroupManager.groupOf(members[0]), -1);
    theTreeGroupManager.moveItem(-1, second, members[0].id, Channel);

    theMathManager.removeUnlocked();
    theAliasManager.removeUnlocked();
    theReportManager.removeUnlocked();
    ASSERT_EQ(defineOneOfEach(), members);
    EXPECT_TRUE(theTreeGroupManager.groups()[1].members.empty());
}

TEST_F(TreeGroups, DeletingAGroupSparesOnlyItsReports)
{
    defineConstant("outside", 1);
    const std::vector<eGroupMember> members = defineOneOfEach();
    groupWith("Engine", members);
    theTreeGroupManager.removeGroupWithMembers(0);

    EXPECT_TRUE(theTreeGroupManager.isNameFree("Engine"));
    for (const eGroupMember& member : members)
        EXPECT_EQ(findMemberPosition(member) >= 0, member.kind == Report);
    EXPECT_EQ(theMathManager.findConstant("outside"), 0);
}

}  // namespace

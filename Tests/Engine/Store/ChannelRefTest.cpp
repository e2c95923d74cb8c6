#include "Engine/Store/ChannelRef.h"

#include "Engine/Channels/LogMap.h"
#include "Support/TestAliases.h"
#include "Support/TestChannels.h"

#include <gtest/gtest.h>

namespace {

TEST(ChannelRef, FollowsItsChannelThroughRebuilds)
{
    declareChannels({{"ecu.rpm"}});
    eChannelRef ref = eChannelRef::fromId(testChannelId("ecu.rpm"));
    const eChannelId oldId = ref.id;

    declareChannels({{"ecu.tps"}});
    ref.resolve();
    EXPECT_EQ(ref, eChannelRef{.name = "ecu.rpm"});

    declareChannels({{"ecu.tps"}, {"ecu.rpm"}});
    ref.resolve();
    EXPECT_EQ(ref.id, testChannelId("ecu.rpm"));
    EXPECT_NE(ref.id, oldId);
}

TEST(ChannelRef, NoChannelStaysUnbound)
{
    declareChannels({});
    eChannelRef ref = eChannelRef::fromId(kNoChannel);
    ref.resolve();
    EXPECT_EQ(ref, eChannelRef{});
}

TEST(ChannelRef, BitOfAVanishedChannelDoesNotTakeItsSuccessor)
{
    declareChannels({{.name = "ecu.flags", .items = {"ready"}, .isBitfield = true}});
    eChannelRef ref = eChannelRef::fromName("ecu.flags.ready");
    ASSERT_TRUE(isBitId(ref.id));
    declareChannels({{"ecu.rpm"}});
    ref.resolve();
    EXPECT_EQ(ref, eChannelRef{.name = "ecu.flags.ready"});
}

TEST(ChannelRef, RenamedMathChannelGivesANameThatParses)
{
    declareChannels({});
    theLogMap.setComputedChannel({kFirstMathSlot, "old"}, {}, false);
    eChannelRef ref = eChannelRef::fromId(kFirstMathSlot);
    theLogMap.setComputedChannel({kFirstMathSlot, "new"}, {}, false);
    ref.resolve();
    EXPECT_EQ(ref.name, "math.new");
    ref.resolveByName();
    EXPECT_EQ(ref.id, eChannelId{kFirstMathSlot});

    theLogMap.freeSlot(kFirstMathSlot);
    ref.resolve();
    EXPECT_EQ(ref, eChannelRef{.name = "math.new"});
}

TEST(ChannelRef, KeepsAUserChannelThatWasRenamedOnTheDevice)
{
    declareChannels({{"user.a"}});
    const eChannelId id = testChannelId("user.a");
    eLogChannel linked = theLogMap.channel(id);
    linked.deviceLink = 0;
    theLogMap.setChannel(channelSlot(id), linked);
    theDeviceEntries.edit() = {{"Oil", "Oil", "user.Oil"}};
    eChannelRef ref = eChannelRef::fromId(id);

    theDeviceEntries.edit() = {{"Water", "Water", "user.Water"}};
    ref.resolve();
    EXPECT_EQ(ref, (eChannelRef{id, 0, "user.Water"}));

    theDeviceEntries.edit() = {eDeviceEntry{}};
    ref.resolve();
    EXPECT_EQ(ref, eChannelRef{.name = "user.Water"});
}

TEST(ChannelRef, BindsAndLabelsAliases)
{
    declareChannels({{.name = "ecu.speed", .unit = "km/h"}});
    const eChannelId speed = testChannelId("ecu.speed");
    eTestAliases table({{"@RPM"}, {"@SPEED", speed}});
    eChannelRef ref = eChannelRef::fromName("@speed");
    EXPECT_EQ(ref.id, makeAliasId(1));

    table.aliases[1].name = "@V";
    ref.resolve();
    EXPECT_EQ(ref.displayName(), "@V (" + channelLongName(speed) + ")");
    EXPECT_EQ(ref.labelWithUnit(), "@V\n [km/h]");
    EXPECT_EQ(eChannelRef::fromName("@RPM").displayName(), "@RPM");
    EXPECT_EQ(eChannelRef::fromName("@RPM").labelWithUnit(), "@RPM");
}

}  // namespace

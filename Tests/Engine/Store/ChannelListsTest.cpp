#include "Engine/Store/ChannelLists.h"

#include "Engine/Channels/LogMap.h"
#include "Support/TestChannels.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

/// The channel texts of the listed ids, in the list's order.
std::vector<wxString> listedNames(bool onlyWithData, const wxString& prefix = {})
{
    eChoiceItemList list;
    listChannels(list, 0, 0xFFFF, onlyWithData);
    std::vector<wxString> names;
    for (const eChoiceItem& item : list) {
        EXPECT_EQ(item.label, channelLongName(item.value));
        if (channelName(item.value).StartsWith(prefix))
            names.push_back(channelName(item.value));
    }
    return names;
}

TEST(ChannelLists, SortNaturallyAndExpandBitFields)
{
    eTestChannel status{.name = "ecu.status", .items = {"ready", "error"}, .isBitfield = true};
    declareChannels({{"ecu.ch10"}, status, {"ecu.ch9"}, {"ecu.Ch1"}, {.name = "ecu.gear", .items = {"N", "1"}}});
    EXPECT_THAT(listedNames(false, "ecu."), ElementsAre("ecu.Ch1", "ecu.ch9", "ecu.ch10", "ecu.gear", "ecu.status",
                                                        "ecu.status.error", "ecu.status.ready"));
}

TEST(ChannelLists, LeaveOutInternalChannels)
{
    declareChannels({{"Debug.stack"}, {"ecu.None"}, {"ecu.secret"}});
    theLogMap.channel(testChannelId("ecu.secret")).hidden = true;
    for (const char* prefix : {"Debug", "ecu.", "placeholder", "deleted"})
        EXPECT_THAT(listedNames(false, prefix), testing::IsEmpty());
}

TEST(ChannelLists, OnlyWithDataNeedsAChangeOfValue)
{
    declareChannels({{"ecu.rpm"}, {"ecu.constant"}, {"ecu.empty"}});
    addTestLog(100);
    fillChannel("ecu.rpm", 25, {1, 2});
    fillChannel("ecu.constant", 25, {1, 1});
    fillChannel("ecu.empty", 25, {});
    EXPECT_THAT(listedNames(true), testing::UnorderedElementsAre("ecu.rpm", "cl.timeSlip"));
}

TEST(ChannelLists, UserChannelsCountOnceTheyAreNamed)
{
    declareChannels({{"user.a"}, {"user.b"}});
    std::uint16_t link = 0;
    for (const eChannelId id : {testChannelId("user.a"), testChannelId("user.b")}) {
        eLogChannel linked = theLogMap.channel(id);
        linked.deviceLink = link++;
        theLogMap.setChannel(channelSlot(id), linked);
    }
    theDeviceEntries.edit() = {{}, {"Oil", "Oil", "user.Oil"}};
    EXPECT_THAT(getAllCustomChannelsIds(), ElementsAre("Oil"));
    EXPECT_THAT(listedNames(false, "user."), ElementsAre("user.Oil"));
}

}  // namespace

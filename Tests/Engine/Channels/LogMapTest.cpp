#include "Engine/Channels/LogMap.h"
#include "Support/Sandbox.h"

#include "Definitions.h"

#include <gtest/gtest.h>

namespace {

eLogChannel arrayOf(const wxString& name, const wxString& type, std::uint16_t count)
{
    eLogChannel channel = definition(name, type);
    channel.setArrayCount(count);
    return channel;
}

/// The names of the first slots, with "-" for a free one.
wxString layout(int count)
{
    wxString text;
    for (int slot = 0; slot < count; ++slot) {
        const eLogChannel& channel = theLogMap.channel(slot);
        EXPECT_EQ(channel.isPlaceholder(), channel.name == wxString::Format("placeholder#%i", slot));
        text += (channel.isPlaceholder() ? wxString("-") : channel.name) + " ";
    }
    return text.Trim();
}

/// One math channel that keeps its display settings across rebuilds.
class eOneMathChannel : public eMathChannelSource {
public:
    static constexpr int kSlot = kFirstMathSlot + 1;

    ~eOneMathChannel() override { setMathChannelSource(m_previous); }

    std::vector<eComputedChannel> computedChannels() const override { return {{kSlot, "slip", "%"}}; }
    void saveDisplaySettings() override { m_settings = theLogMap.channel(kSlot).displaySettings(); }
    void restoreDisplaySettings() override { theLogMap.channel(kSlot).setDisplaySettings(m_settings); }

private:
    eChannelDisplaySettings m_settings;
    eMathChannelSource* m_previous = setMathChannelSource(this);
};

}  // namespace

TEST(LogMap, ChannelsAreLaidOutInBlocksByWidth)
{
    rebuildRegistry({groupOf("A", "a.", {definition("w", "s16"), definition("d", "u32"), definition("b", "u8")}),
                     groupOf("B", "",
                             {definition("can", "u8x16"), definition("on", "bool"), definition("e", "s32"),
                              definition("untyped", "?"), definition("x")})});
    EXPECT_EQ(layout(27), "a.b on - - can - - - - - - - untyped - - - - - - - a.d - e - a.w x cl.timeSlip");
    EXPECT_EQ(theLogMap.slotClass(3), eStorageClass::Bits8);
    EXPECT_EQ(theLogMap.slotClass(19), eStorageClass::Array);
    EXPECT_EQ(theLogMap.slotClass(23), eStorageClass::Bits32);
    EXPECT_EQ(theLogMap.slotClass(24), eStorageClass::Bits16);
    EXPECT_EQ(theLogMap.slotClass(kFirstMathSlot), eStorageClass::Bits32);

    EXPECT_EQ(theLogMap.channel(0).sequence, 2);
    EXPECT_EQ(theLogMap.channel(1).groupIndex, 1);
    EXPECT_EQ(theLogMap.groups()[1].startOffsets.get(eStorageClass::Bits32), 2);
    EXPECT_TRUE(theLogMap.channel(26).isLoggerChannel && !theLogMap.channel(25).isLoggerChannel);
}

TEST(LogMap, ARebuildLeavesNothingOfTheTableBefore)
{
    constexpr int kFreedSlot = 4 + kLoggerChannelCount;
    rebuildRegistry({groupOf("A", "a.", {arrayOf("x$", "u16", 20)})});
    theLogMap.channel(kFreedSlot).alarmEnabled = true;
    theLogMap.channel(kFirstMathSlot).filterSamples = 9;
    theLogMap.setComputedChannel({kFirstCameraSlot, "speed"}, {}, true);

    theLogMap.clear();
    EXPECT_EQ(theLogMap.channelCount(), 0);
    EXPECT_EQ(findChannelByName("a.x1"), kNoChannel);

    rebuildRegistry({groupOf("B", "b.", {definition("y", "u8")})});
    EXPECT_EQ(layout(5), "b.y - - - cl.timeSlip");
    for (const int slot : {1, kFreedSlot, kFirstMathSlot, kFirstCameraSlot}) {
        const eLogChannel& channel = theLogMap.channel(slot);
        EXPECT_EQ(channel.displayName, wxString::Format("placeholder#%i", slot));
        EXPECT_EQ(channel.storageType, eStorageType::None);
        EXPECT_EQ(channel.groupIndex, kNoGroup);
        EXPECT_EQ(channel.displaySettings(), eLogChannel::placeholder(slot).displaySettings());
    }
    EXPECT_EQ(findChannelByName("gopro.speed"), kNoChannel);
}

TEST(LogMap, ArraysExpandIntoNumberedElements)
{
    eLogChannel array = arrayOf("cyl$Temp", "u8", 9);
    array.displayName = "Cylinder $ temp";
    array.deviceLink = 10;
    rebuildRegistry({groupOf("ECU", "", {array})});

    const eLogChannel& fourth = theLogMap.channel(3);
    EXPECT_EQ(fourth.name, "cyl4Temp");
    EXPECT_EQ(fourth.displayName, "Cylinder 4 temp");
    EXPECT_EQ(fourth.deviceLink, 13);
    EXPECT_EQ(fourth.colourIndex, 3);
    EXPECT_EQ(theLogMap.channel(8).colourIndex, 0);
    EXPECT_EQ(fourth.arrayCount, 0);
    EXPECT_EQ(theLogMap.channel(0).arrayCount, 9);
}

TEST(LogMap, OddDefinitionsTakeTheSlotsThatTheDeviceCounts)
{
    eLogChannel retyped = definition("retyped");
    retyped.deviceLink = 0;
    theDeviceEntries.edit().push_back({.rawType = eStorageType::U8});
    theDeviceEntries.setVersion20(true);

    rebuildRegistry({groupOf(
        "ECU", "", {arrayOf("noMark", "s32", 2), arrayOf("empty$", "s32", 0), definition("after", "s32"), retyped})});
    EXPECT_EQ(layout(7), "- - - - after - retyped");
    EXPECT_EQ(sandbox().user.warnings,
              std::vector<std::string>{"noMark: Attribute 'name' should contain '$' character."});
}

TEST(LogMap, TooManyChannelsAreFatal)
{
    const auto failure = [](const wxString& type, int count) -> wxString {
        try {
            rebuildRegistry({groupOf("ECU", "", {arrayOf("c$", type, static_cast<std::uint16_t>(count))})});
            return {};
        } catch (const eFatalError& error) {
            return wxString(error.what()).AfterFirst('\n').BeforeFirst('\n');
        }
    };
    EXPECT_EQ(failure("u16", kFirstMathSlot - kLoggerChannelCount), "");
    EXPECT_EQ(failure("u16", 3578), "Too many channels per device (3585, max 3584).");
    EXPECT_EQ(failure("u8x16", 8192), "Too many channels per device (65543, max 3584).");
}

TEST(LogMap, GroupsKeepTheirChannelsAndSortNaturally)
{
    eChannelGroup last("Last", "", eChannelGroup::kDefaultOrder, -1, true);
    last.addChannel(definition("tail"));
    std::vector groups{last, eChannelGroup("Logger"), eChannelGroup("Engine")};
    for (int number = 100; number > 0; --number)
        groups.emplace_back(wxString::Format(number % 2 ? "Group %i" : "group %i", number));
    rebuildRegistry(groups);

    ASSERT_EQ(theLogMap.groups().size(), groups.size() + 2) << "math and camera, but no second logger group";
    EXPECT_EQ(theLogMap.groups().back().name, "Last");
    for (const char* name : {"tail", "cl.sample"}) {
        const eLogChannel& channel = *theLogMap.findChannel(name);
        EXPECT_EQ(theLogMap.groups().at(channel.groupIndex).name, channel.groupName);
    }
    const auto nameAt = [](int position) { return theLogMap.groups()[theLogMap.groupOrder().at(position)].name; };
    EXPECT_EQ(nameAt(0), "Engine");
    EXPECT_EQ(nameAt(3), "group 2");
    EXPECT_EQ(nameAt(101), "group 100");
}

TEST(LogMap, GroupIconsFollowTheNames)
{
    rebuildRegistry({eChannelGroup("GPS/Track data"), eChannelGroup("Odd")});
    theLogMap.addStandardChannels();
    EXPECT_EQ(theLogMap.findGroup("")->icon(3).colourIndex, eGroupIcon::kPlain);

    theLogMap.assignGroupIcons([](const wxString& name) { return name == "category_gps_track_data"; });
    EXPECT_EQ(theLogMap.group(0).icon(3).name, "category_gps_track_data");
    EXPECT_EQ(theLogMap.group(0).icon(3).colourIndex, 3);
    EXPECT_EQ(theLogMap.group(0).icon(99).colourIndex, 0);
    EXPECT_EQ(theLogMap.group(1).icon(0).name, "category_other");
}

TEST(LogMap, TheVehicleSpeedIsTheBestNamePresent)
{
    std::vector<eLogChannel> channels;
    for (const char* name : {"sensors/vehicleSpeed", "vssSpeed", "ecu.speed"}) {
        channels.push_back(definition(name));
        rebuildRegistry({groupOf("ECU", "", channels)});
        EXPECT_EQ(theLogMap.channel(theLogMap.cachedIds().vehicleSpeed).name, name);
    }
    rebuildRegistry({groupOf("ECU", "", {definition("ECU.speed")})});
    EXPECT_EQ(theLogMap.cachedIds().vehicleSpeed, kNoChannel);
}

TEST(LogMap, AnyIdGivesADescriptor)
{
    EXPECT_EQ(theLogMap.channel(4095).name, "") << "no table is built yet";
    EXPECT_EQ(theLogMap.findFreeMathSlot(), -1);
    theLogMap.loadProjectDef();
    EXPECT_EQ(theLogMap.channel(kNoChannel).name, "one");
    EXPECT_EQ(theLogMap.channel(makeBitId(3, 9)).name, "deleted");
}

TEST(LogMap, ComputedChannelsTakeRenameAndFreeTheirSlots)
{
    theLogMap.loadProjectDef();
    const int camera = theLogMap.findFreeGoProSlot();
    ASSERT_EQ(camera, kFirstCameraSlot);
    theLogMap.setComputedChannel({camera, "old", ""}, {}, true);
    theLogMap.setComputedChannel({camera, "speed", "km/h"}, {.gaugeMax = 300, .colourIndex = 4}, true);

    const eLogChannel& speed = theLogMap.channel(camera);
    EXPECT_EQ(speed.longName, "gopro speed");
    EXPECT_EQ(speed.longNameWithoutGroup(), "speed");
    EXPECT_EQ(speed.formatRaw(1500) + speed.unit().name, "1.500km/h");
    EXPECT_EQ(speed.gaugeMax, 300);
    EXPECT_EQ(findChannelByName("gopro.speed"), camera);
    EXPECT_EQ(findChannelByName("gopro.old"), kNoChannel);
    EXPECT_EQ(theLogMap.groups().at(speed.groupIndex).channels.size(), 1u);

    theLogMap.freeSlot(camera);
    EXPECT_EQ(theLogMap.findFreeGoProSlot(), camera);
    EXPECT_EQ(theLogMap.findChannelIndex("gopro.speed"), kNoChannel);

    for (int slot = kFirstMathSlot; slot < kFirstCameraSlot; ++slot) {
        ASSERT_EQ(theLogMap.findFreeMathSlot(), slot);
        theLogMap.setComputedChannel({slot, wxString::Format("m%i", slot), ""}, {}, false);
    }
    EXPECT_EQ(theLogMap.findFreeMathSlot(), -1);
}

TEST(LogMap, ARebuildSavesSettingsWhileTheDescriptorsStand)
{
    eOneMathChannel maths;
    theLogMap.loadProjectDef();
    theLogMap.channel(eOneMathChannel::kSlot).colourIndex = 6;

    static int channelsAtSave;
    channelsAtSave = 0;
    const ePendingSettingsSaver previous = setPendingSettingsSaver([] { channelsAtSave = theLogMap.channelCount(); });
    theLogMap.clear();
    setPendingSettingsSaver(previous);
    EXPECT_EQ(channelsAtSave, kChannelSlotCount);

    // This clears once more, with no descriptors to save from.
    rebuildRegistry({});
    EXPECT_EQ(theLogMap.findChannelIndex("math.slip"), eOneMathChannel::kSlot);
    EXPECT_EQ(theLogMap.channel(eOneMathChannel::kSlot).colourIndex, 6);
    EXPECT_EQ(theLogMap.findFreeMathSlot(), kFirstMathSlot);
}

TEST(LogMap, DisplaySettingsMoveBetweenSlots)
{
    theLogMap.loadProjectDef();
    const eChannelDisplaySettings chosen{-1.5F, 8, 7, 6, eAlarmCondition::Lower, true, 5, 4};
    theLogMap.channel(4).setDisplaySettings(chosen);
    std::vector settings = theLogMap.saveDisplaySettings();
    std::swap(settings[4], settings[4095]);
    theLogMap.restoreDisplaySettings(settings);
    EXPECT_EQ(theLogMap.channel(4095).displaySettings(), chosen);
    EXPECT_FALSE(theLogMap.channel(4).alarmEnabled);
}

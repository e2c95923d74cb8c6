#include "Engine/Formats/ChannelSettingsFile.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Palette.h"
#include "Engine/Base/Text.h"
#include "Engine/Channels/ColourBehaviourMap.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Store/AlarmList.h"
#include "Platform/Paths.h"
#include "Support/Sandbox.h"

#include <bit>
#include <cmath>
#include <filesystem>
#include <random>

#include <wx/filefn.h>

#include <gtest/gtest.h>

namespace {

/// A registry as a device with these channels would leave it.
void useChannels(std::initializer_list<const char*> names)
{
    eChannelGroup group("ECU");
    for (const char* name : names)
        group.addNewChannel(name, name, "", "u16", 1, 1, 0, false);
    theLogMap.clear();
    theLogMap.addStandardChannels();
    theLogMap.addGroup(group);
    theLogMap.finishLoading();
}

eLogChannel& channel(const wxString& name)
{
    return theLogMap.channel(theLogMap.findChannelIndex(name));
}

void loadFrom(const std::string& sections, const std::string& version = "2.0")
{
    ensureFolder(userPath());
    writeWholeFile(logChannelsConfigPath(), asBytes("<any version='" + version + "'>" + sections + "</any>"));
    loadLogChannelsConfig();
}

bool fileHolds(std::string_view text)
{
    return fileContent(logChannelsConfigPath()).find(text) != std::string::npos;
}

TEST(ChannelSettingsFile, SettingsOutlastOtherDevicesAndRestarts)
{
    setDecimalSeparator(',');
    useChannels({"rpm", "oil"});
    channel("oil").setDisplaySettings({.alarmValue = -1.5F,
                                       .redline = 12.345F,
                                       .alarmCondition = eAlarmCondition::Lower,
                                       .alarmEnabled = true,
                                       .filterSamples = 25});
    theColourBehaviours.setBehaviour(theLogMap.findChannelIndex("oil"), 2);
    const std::vector<eRgb> palette = {{255, 0, 0}, {1, 2, 3}, {4, 5, 6}};
    theGraphPalette.assign(palette);
    saveLogChannelsConfig();
    for (
        const char* text :
        {R"(<LogChannelsConfiuguration version="2.0">)", R"(<color value="red"/>)",
         R"x(<color value="rgb(1, 2, 3)"/>)x",
         R"(<channel id="oil" redline="12.345" alarm="-1.50" alarmEnabled="1" alarmCondition="2" filterSamples="25"/>)",
         R"(<channelColour id="oil" colour="2"/>)"})
        EXPECT_TRUE(fileHolds(text)) << text;
    EXPECT_FALSE(fileHolds("placeholder") || fileHolds("\"zero\""));

    useChannels({"current"});
    loadLogChannelsConfig();
    saveLogChannelsConfig();
    const std::string stored = fileContent(logChannelsConfigPath());
    saveLogChannelsConfig();
    EXPECT_EQ(fileContent(logChannelsConfigPath()), stored);

    useChannels({"boost", "oil"});
    theGraphPalette.setDefault();
    theColourBehaviours.clear();
    loadLogChannelsConfig();
    const eLogChannel& oil = channel("oil");
    EXPECT_EQ(std::tuple(oil.redline, oil.alarmValue, oil.alarmCondition, oil.filterSamples, oil.colourIndex),
              std::tuple(12.345F, -1.5F, eAlarmCondition::Lower, 25, 2));
    EXPECT_EQ(theAlarmList.alarmChannels(), std::vector{channelSlot(theLogMap.findChannelIndex("oil"))});
    EXPECT_EQ(theGraphPalette.colours(), palette);
}

/// Whatever threshold the settings dialog keeps comes back from the file: two decimals where they hold it, else its
/// shortest text.
TEST(ChannelSettingsFile, EveryThresholdComesBackAsItWasSet)
{
    std::mt19937 random(20261231);
    std::vector<float> values = {0.855F,        -0.004F,          -0.5F,  -0.0F,       0.125F,  1e-7F,   -1e-30F,
                                 3.4028235e38F, -1.17549435e-38F, 1e-45F, 16777217.0F, 12.345F, 7000.0F, 0.1F};
    while (values.size() < 400) {
        const int kind = std::uniform_int_distribution(0, 2)(random);
        if (kind == 0) {
            const int decimals = std::uniform_int_distribution(0, 6)(random);
            values.push_back(static_cast<float>(std::uniform_int_distribution(-2'000'000, 2'000'000)(random) /
                                                std::pow(10.0, decimals)));
        } else if (kind == 1) {
            values.push_back(std::uniform_real_distribution(-1.0F, 0.0F)(random));
        } else if (const float bits = std::bit_cast<float>(static_cast<std::uint32_t>(random())); std::isfinite(bits)) {
            values.push_back(bits);
        }
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < values.size() / 2; ++i)
        names.push_back("c" + std::to_string(i));
    const auto useNamed = [&] {
        eChannelGroup group("ECU");
        for (const std::string& name : names)
            group.addNewChannel(name, name, "", "u16", 1, 1, 0, false);
        theLogMap.clear();
        theLogMap.addStandardChannels();
        theLogMap.addGroup(group);
        theLogMap.finishLoading();
    };
    setDecimalSeparator(',');
    useNamed();
    for (std::size_t i = 0; i < names.size(); ++i)
        channel(names[i]).setDisplaySettings({.alarmValue = values[2 * i], .redline = values[2 * i + 1]});
    saveLogChannelsConfig();
    EXPECT_TRUE(fileHolds(R"(alarm="7000.00")"));
    EXPECT_TRUE(fileHolds(R"(alarm="0.855")"));

    useNamed();
    loadLogChannelsConfig();
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(channel(names[i]).alarmValue),
                  std::bit_cast<std::uint32_t>(values[2 * i]))
            << values[2 * i];
        EXPECT_EQ(std::bit_cast<std::uint32_t>(channel(names[i]).redline),
                  std::bit_cast<std::uint32_t>(values[2 * i + 1]))
            << values[2 * i + 1];
    }
}

TEST(ChannelSettingsFile, DeviceChannelsColoursAreWrittenWithoutAnAssignment)
{
    useChannels({"linked", "plain"});
    const int slot = channelSlot(theLogMap.findChannelIndex("linked"));
    eLogChannel linked = theLogMap.channel(slot);
    linked.deviceLink = 0;
    linked.colourIndex = 3;
    theLogMap.setChannel(slot, linked);
    theDeviceEntries.edit().push_back({.displayName = "fan", .name = "fan", .fullName = "fan"});
    saveLogChannelsConfig();
    EXPECT_TRUE(fileHolds(R"(<channelColour id="fan" colour="3"/>)"));
    EXPECT_FALSE(fileHolds(R"(<channelColour id="plain")"));
}

TEST(ChannelSettingsFile, EachAttributeAndColourCountsOnItsOwn)
{
    useChannels({"rpm", "oil"});
    logChannelsConfigChanged = true;
    loadFrom("<channelsConfig><channel id='rpm' redline='7000' alarm='5' alarmEnabled=' 2' filterSamples='65541'/>"
             "<channel id='rpm' redline='high' alarm='6' alarmCondition='3' filterSamples='1.5'/>"
             "<channel id='OIL' redline='9'/></channelsConfig>"
             "<coloursConfig><channelColour id='rpm' colour='258'/><channelColour id='oil' colour='12'/>"
             "<channelColour id='absent' colour='0x3'/></coloursConfig>",
             "10");
    const eLogChannel& rpm = channel("rpm");
    EXPECT_EQ(std::tuple(rpm.redline, rpm.alarmValue, rpm.alarmEnabled, rpm.filterSamples, rpm.colourIndex),
              std::tuple(7000.0F, 6.0F, true, 5, 2));
    EXPECT_EQ(static_cast<int>(rpm.alarmCondition), 3);
    EXPECT_EQ(std::tuple(channel("oil").redline, channel("oil").colourIndex), std::tuple(0.0F, 0));
    ASSERT_EQ(theColourBehaviours.assignments().size(), 2u);
    EXPECT_EQ(theColourBehaviours.assignments()[1].colourIndex, 3);
    EXPECT_FALSE(logChannelsConfigChanged);
}

TEST(ChannelSettingsFile, OldAndIncompleteFilesApplyOnlyWhatTheyCan)
{
    useChannels({"rpm"});
    const std::string channels = "<channelsConfig><channel id='rpm' alarmEnabled='1'/></channelsConfig>";
    logChannelsConfigChanged = true;
    theColourBehaviours.append({"rpm", 1});
    loadFrom(channels, "1.9");
    EXPECT_FALSE(channel("rpm").alarmEnabled);
    EXPECT_TRUE(theColourBehaviours.assignments().empty());

    loadFrom(channels);
    EXPECT_TRUE(channel("rpm").alarmEnabled);
    EXPECT_TRUE(theAlarmList.alarmChannels().empty());
    EXPECT_TRUE(logChannelsConfigChanged);
}

TEST(ChannelSettingsFile, ThePaletteTakesTenColoursAndIsNeverEmptied)
{
    int changes = 0;
    const eSubscription listener =
        theBroadcast.subscribe([&](eChange change) { changes += change == eChange::Palette; });
    std::string colours = "<color value='nonsense'/>";
    for (int i = 0; i < 10; ++i)
        colours += "<color value='#0000FF'/>";
    loadFrom("<graphColors>" + colours + "</graphColors>");
    loadFrom("<graphColors/>");
    EXPECT_EQ(theGraphPalette.size(), 10);
    EXPECT_EQ(theGraphPalette.colour(0), eRgb{});
    EXPECT_EQ(theGraphPalette.colour(9), (eRgb{0, 0, 255}));
    EXPECT_EQ(changes, 1);
}

TEST(ChannelSettingsFile, AnUnreadableFileIsKeptWhenItIsReplaced)
{
    useChannels({"rpm"});
    const std::string cut = "<any version='2.0'><channelsConfig><channel id='rpm' alarmEnabled='1'/><chan";
    ensureFolder(userPath());
    ASSERT_TRUE(writeWholeFile(logChannelsConfigPath(), asBytes(cut)));
    loadLogChannelsConfig();
    EXPECT_FALSE(channel("rpm").alarmEnabled);

    saveLogChannelsConfig();
    saveLogChannelsConfig();
    EXPECT_EQ(fileContent(logChannelsConfigPath() + ".unread"), cut);
    EXPECT_EQ(sandbox().user.warnings.size(), 1u);
    EXPECT_TRUE(sandbox().user.messages.empty());
    EXPECT_TRUE(fileHolds("coloursConfig"));
}

TEST(ChannelSettingsFile, AFileThatAlreadyHoldsTheSettingsIsLeftAlone)
{
    // The file keeps the settings of another device's channel behind those of the present one.
    useChannels({"rpm", "oil"});
    saveLogChannelsConfig();
    useChannels({"rpm"});
    saveLogChannelsConfig();
    const std::string saved = fileContent(logChannelsConfigPath());
    const std::filesystem::path path = toUtf8(logChannelsConfigPath());
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(path, longAgo);

    saveLogChannelsConfig();
    EXPECT_EQ(std::filesystem::last_write_time(path), longAgo);
    EXPECT_EQ(fileContent(logChannelsConfigPath()), saved);

    channel("rpm").setDisplaySettings({.redline = 7200});
    saveLogChannelsConfig();
    EXPECT_GT(std::filesystem::last_write_time(path), longAgo);
    EXPECT_TRUE(fileHolds("redline=\"7200"));
    EXPECT_TRUE(fileHolds("id=\"oil\""));
    EXPECT_TRUE(sandbox().user.messages.empty());
}

TEST(ChannelSettingsFile, AFailureToSaveIsReportedOnce)
{
    ASSERT_TRUE(ensureFolder(logChannelsConfigPath()));
    saveLogChannelsConfigIfChanged();
    EXPECT_TRUE(sandbox().user.messages.empty());
    saveLogChannelsConfig();
    saveLogChannelsConfig();
    EXPECT_EQ(sandbox().user.messages.size(), 1u);

    ASSERT_TRUE(wxRmdir(logChannelsConfigPath()));
    logChannelsConfigChanged = true;
    saveLogChannelsConfigIfChanged();
    EXPECT_TRUE(fileHolds("coloursConfig"));
    EXPECT_FALSE(logChannelsConfigChanged);
}

}  // namespace

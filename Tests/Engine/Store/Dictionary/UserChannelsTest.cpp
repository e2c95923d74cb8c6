#include "Support/Engine/DictionaryFixture.h"

using testing::ElementsAre;
using testing::FieldsAre;
using enum eSpecType;
using namespace std::string_literals;

namespace {

/// So many inputs, each with a value and a state under one name, and behind them two outputs.
eDeviceSpec inputDevice(int inputs)
{
    eDeviceSpec device =
        deviceWith({{"IO",
                     "io.",
                     {{.name = "in$.value", .type = S16, .count = inputs, .link = 0, .deviceScaled = true},
                      {.name = "in$.state", .type = U8, .count = inputs, .link = 0, .suffix = ".state"},
                      {.name = "out$", .type = U8, .count = 2, .link = inputs, .deviceScaled = true}}}});
    device.extraUnits = {"km/h"};
    return device;
}

eDeviceSpec unifiedDevice()
{
    eDeviceSpec device = deviceWith({unifiedGroup(2, 2, 2)});
    device.structs = {{"pump", {{"^", U8}, {.name = "amps", .type = S16, .friendlyName = "current"}}}};
    device.extraUnits = {"km/h"};
    return device;
}

eBytes sealed(const std::string& bytes)
{
    return sealedPacket({bytes.begin(), bytes.end()});
}

class UserChannels : public eDictionaryFixture {
protected:
    void readNames(const eBytes& packet) { dictionary.readUserNamesPacket(idRemap, packet); }

    static std::vector<wxString> mergedNames()
    {
        std::vector<wxString> names;
        for (const eDeviceEntry& record : theDeviceEntries.entries())
            names.push_back(record.fullName);
        return names;
    }

    /// One input "Mode" with a list that calls 1 "Wet".
    void beginLogWithList()
    {
        beginLog(inputDevice(1));
        readNames(userNamesPacket({"Mode"}));
        dictionary.readExtendedPacket(extendedPacket(device, {{.list = 0}, {}, {}}, {{.items = {{1, "Wet"}}}}));
    }

    static wxString nameOfValue(const wxString& name, int value)
    {
        const eParamList* list = channel(name).paramList();
        return list ? list->valueName(value) : "no list";
    }
};

}  // namespace

TEST_F(UserChannels, ANameKeepsItsSlotFromLogToLog)
{
    beginLog(inputDevice(3));
    EXPECT_EQ(slotFedBy("io.in1.value"), kUnmappedId);
    readNames(userNamesPacket({"", "Oil", "Fuel", "Fan", "", "beyond the links"}));
    EXPECT_THAT(mergedNames(), ElementsAre("Oil", "Fuel", "", "Fan", ""));
    EXPECT_EQ(slotFedBy("io.in1.value"), kUnmappedId);
    EXPECT_EQ(slotFedBy("io.in2.value"), slotOf("Oil"));

    beginLog(inputDevice(5));
    readNames(userNamesPacket({"Brake", "No room", "Brake", "", "Oil", "Horn", "Fan"}));
    EXPECT_THAT(mergedNames(), ElementsAre("Oil", "Fuel", "Brake", "", "", "Fan", "Horn"));
    EXPECT_EQ(slotFedBy("io.in5.value"), slotOf("Oil"));
    EXPECT_EQ(slotFedBy("io.in5.state"), slotOf("Oil.state"));
    EXPECT_EQ(slotFedBy("io.out2"), slotOf("Fan"));
    EXPECT_EQ(slotFedBy("io.in1.value"), slotOf("Brake"));
    EXPECT_EQ(slotFedBy("io.in2.value"), kUnmappedId);
    EXPECT_EQ(slotFedBy("io.in3.value"), kUnmappedId) << "two inputs never feed one slot";
}

TEST_F(UserChannels, PlainNamesAreDecodedByVersionAndEndWithThePacket)
{
    beginLog(inputDevice(3));
    readNames(userNamesPacket({"\x80"}, 9));
    readNames(userNamesPacket({"\xC2\xB0"}, 10));
    readNames(sealed("\xE9\x0A\0\0\0\0\0\0\0\0\xFF\xFF\x02ok\x04"
                     "cut"s));
    EXPECT_THAT(mergedNames(), ElementsAre(L"\u20AC", L"\u00B0", "ok", "", ""));
}

TEST_F(UserChannels, AHandWrittenUnifiedPacketScalesAndTypesItsChannels)
{
    beginLog(unifiedDevice(), 3);
    readNames(sealed("\xE9\x16\0\0\0\0\0\0\0\0"
                     "\0\0\0\x01\0\x01\0\0\0\0\0\0\0\0\0\x3A\0\0"  // one of 16 and one of 32 bits
                     "\x80\0\xFC\x01\x3D\xCC\xCC\xCD\xC2\x20\0\0"  // signed, unit 1, * 0.1 - 40
                     "\0\0\x03\xFF\x40\0\0\0\0\0\0\0"              // an unknown unit, * 2
                     "\x82xx"                                      // a kind that means nothing
                     "\xE1\x09s"                                   // an unknown struct
                     "\x45Speed"
                     "\x7F\x28"s +
                     std::string(40, 'n') +
                     "\x43"
                     "odd"));  // no scaling is left for it
    theLogStore.endLogFile();

    EXPECT_THAT(mergedNames(), ElementsAre("", "", "Speed", "", wxString('n', 40), ""));
    const eLogChannel& speed = channel("Speed");
    EXPECT_EQ(speed.rawType(), eStorageType::S16);
    EXPECT_EQ(speed.unit().name, "km/h");
    EXPECT_NEAR(speed.rawToPhysical(1000), 60, 1e-4);
    EXPECT_NEAR(speed.rangeMin, -3316.8, 1e-2);
    EXPECT_NEAR(speed.gaugeMax, 3236.7, 1e-2);
    EXPECT_EQ(speed.definedMax, 65535);
    EXPECT_EQ(channel(wxString('n', 40)).quantity(), kNoQuantity);
    EXPECT_EQ(channel(wxString('n', 40)).gaugeMax, 2 * 4294967295.0);
}

TEST_F(UserChannels, AStructNamesAChannelForEachFieldAndSurplusNamesShiftNothing)
{
    beginLog(unifiedDevice(), 3);
    readNames(unifiedNamesPacket(
        device, {{"Fuel", {{U8}, {S16}}, "pump"}, {"A", {{S8}}}, {"Surplus", {{U8}}}, {"B", {{S32}}}}));

    EXPECT_THAT(mergedNames(), ElementsAre("Fuel", "A", "Fuel/amps", "", "B", ""));
    EXPECT_EQ(theDeviceEntries.at(2).displayName, "Fuel current");
    EXPECT_EQ(slotFedBy("custom/unified16Channels1"), slotOf("Fuel/amps"));

    beginLog(unifiedDevice(), 3);
    readNames(unifiedNamesPacket(device, {{"B", {{U32}}}}));
    EXPECT_THAT(mergedNames(), ElementsAre("Fuel", "A", "Fuel/amps", "", "B", "B")) << "another type, another channel";
}

TEST_F(UserChannels, ARecordOfTheWrongWidthDoesNotUpsetTheLayout)
{
    beginLog(inputDevice(1));
    readNames(unifiedNamesPacket(device, {{"Wide", {{S32}}}}));
    EXPECT_EQ(slotFedBy("io.out1"), kUnmappedId) << "its record lies beyond the list";

    beginLog(inputDevice(1));
    for (const ePacketChannel& each : packetChannels(device))
        EXPECT_EQ(theLogMap.channel(each.id).name, each.name);
}

TEST_F(UserChannels, CookiesGiveDecimalsUnitsAndLists)
{
    beginLog(inputDevice(3));
    readNames(userNamesPacket({"", "Speed", "Fine", "Mode", "Lost"}));
    dictionary.readExtendedPacket(sealed("\xEE\0\0\0\0\0\0\x02"
                                         "\0\0\0\x0A\0\x06\0\x18\0\x20"  // unused; km/h, 2; 6; list 1; list 2
                                         "\x80\0\0\x1A"                  // an empty bit field, an enumeration
                                         "\x61\xF8\0X"                   // red by default, counting from 1
                                         "\x01P"
                                         "\x41\xFBQ"
                                         "\x21\0\x1FR"
                                         "\x81\x01\0S"
                                         "\xC1\0\x01\x11\x70T"
                                         "\x05xy"s));

    EXPECT_EQ(channel("Speed").formatRaw(12345), "123.45");
    EXPECT_EQ(channel("Speed").unit().name, "km/h");
    EXPECT_EQ(channel("Fine").multiplier(), 1e-6F);
    EXPECT_EQ(channel("Lost").quantity(), kNoQuantity);
    EXPECT_TRUE(theLogMap.paramLists().at(0).isBitfield);

    const eParamList* list = channel("Mode").paramList();
    ASSERT_TRUE(list);
    EXPECT_THAT(std::tie(list->defaultName, list->defaultColour), FieldsAre("X", static_cast<int>(0xFF0000FF)));
    const auto item = [](const char* name, int value, int colour = kNoParamColour) {
        return FieldsAre(name, name, name, value, colour);
    };
    EXPECT_THAT(list->items, ElementsAre(item("P", 1), item("Q", -5), item("R", -4, static_cast<int>(0xFFFF0000)),
                                         item("S", 256), item("T", 4464)));
}

TEST_F(UserChannels, ASoundExtendedPacketReplacesTheListsAndAShortOneChangesNothing)
{
    beginLogWithList();
    const eBytes replacement = extendedPacket(device, {{.list = 0}, {}, {}}, {{.items = {{1, "Dry"}}}});
    for (const int size : {8, 15, 20}) {
        dictionary.readExtendedPacket(sealedPacket({replacement.begin(), replacement.begin() + size}));
        EXPECT_EQ(nameOfValue("Mode", 1), "Wet") << size;
    }
    dictionary.readExtendedPacket(replacement);
    EXPECT_EQ(nameOfValue("Mode", 1), "Dry");
    EXPECT_EQ(theLogMap.paramLists().size(), 1U);
}

TEST_F(UserChannels, ListsStayWithTheirChannelsWhenLaterLogsAddEnumerations)
{
    beginLogWithList();
    for (const char* prefix : {"a", "b"}) {
        eDeviceSpec later = inputDevice(1);
        for (int i = 0; i < 200; ++i)
            later.enums.push_back({prefix + std::to_string(i), U8, {{1, "wrong"}}});
        beginLog(later);
        readNames(userNamesPacket({"", "Fan"}));
        dictionary.readExtendedPacket(extendedPacket(device, {{}, {.list = 0}, {}}, {{.items = {{1, prefix}}}}));

        EXPECT_EQ(nameOfValue("Mode", 1), "Wet");
        EXPECT_EQ(nameOfValue("Fan", 1), prefix);
    }
}

#include "Support/Engine/DictionaryFixture.h"

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using enum eSpecType;

namespace {

eDeviceSpec engineDevice()
{
    return deviceWith({{"ECU",
                        "ecu.",
                        {{"gear", U8},
                         {"rpm", U16},
                         {.name = "clt", .type = S16, .div = 10, .min = -400, .max = 1500, .friendlyName = "Coolant"},
                         {"speed", U16, "km/h", 10},
                         {"odo", S32}}}});
}

void record(int slot, int raw)
{
    theLogStore.ensureChannelData(slot).bufferFor(5, theLogStore.tickCount).appendValues(std::array{raw});
}

std::optional<int> firstSample(int slot)
{
    const eLogChannelData* data = theLogStore.channelData(slot);
    return data ? std::optional(data->buffer(0).sample(0)) : std::nullopt;
}

using DeviceDictionary = eDictionaryFixture;

}  // namespace

TEST_F(DeviceDictionary, FirstLogFeedsItsChannelsWithoutANamesPacket)
{
    for (const bool compressed : {false, true}) {
        theLogStore.clear();
        eDeviceSpec spec = engineDevice();
        spec.compressed = compressed;
        beginLog(spec);

        const std::tuple<const char*, int, int, const char*> expected[] = {{"ecu.gear", 4, 3, "3"},
                                                                           {"ecu.rpm", 10, 3000, "3000"},
                                                                           {"ecu.clt", 11, -123, "-12.3"},
                                                                           {"ecu.speed", 12, 360, "36.0"},
                                                                           {"ecu.odo", 8, -123456, "-123456"}};
        for (const auto& [name, slot, raw, text] : expected) {
            EXPECT_EQ(slotOf(name), slot);
            EXPECT_EQ(slotFedBy(name), slot);
            EXPECT_EQ(channel(name).formatRaw(raw), text);
        }
        EXPECT_EQ(idRemap[9], kUnmappedId);
        EXPECT_THAT(sandbox().user.warnings, IsEmpty());
    }
}

TEST_F(DeviceDictionary, DescriptorsTakeNamesRangesUnitsAndLists)
{
    eDeviceSpec spec = engineDevice();
    spec.enums = {{"mode", U16, {{2, "launch"}}}, {"faults", U32, {{3, "knock"}}, true}, {"bare", S32}};
    spec.groups.push_back({"Extra",
                           "x.",
                           {{.name = "total", .type = U32, .div = 10, .mult = 2, .ofs = -5},
                            {.name = "hex", .hexadecimal = true},
                            {.name = "scaledHex", .mult = 2, .hexadecimal = true},
                            {.name = "mode", .unit = "km/h", .enumName = "mode"},
                            {.name = "faults", .enumName = "faults"},
                            {.name = "bare", .enumName = "bare"}}});
    beginLog(spec);

    const eLogChannel& clt = channel("ecu.clt");
    EXPECT_THAT(std::tie(clt.longName, clt.groupName, clt.rangeMin, clt.gaugeMax),
                FieldsAre("ECU Coolant", "ECU", -40.0F, 150.0));
    EXPECT_EQ(channel("ecu.rpm").longName, "ecu.rpm");
    EXPECT_EQ(channel("ecu.speed").unit().name, "km/h");
    EXPECT_EQ(channel("x.total").definedMax, 858993454.0);
    EXPECT_EQ(channel("x.hex").formatRaw(255), "0x00FF");
    EXPECT_EQ(channel("x.scaledHex").format, kDecimalFormat);
    EXPECT_EQ(channel("x.mode").quantity(), kEnumerationQuantity);
    EXPECT_EQ(channel("x.mode").paramList()->valueName(2), "launch");
    EXPECT_EQ(channel("x.faults").bitfieldList()->valueName(3), "knock");
    EXPECT_EQ(channel("x.bare").paramList(), nullptr);
    EXPECT_EQ(channel("x.bare").storageType, eStorageType::S32);
}

TEST_F(DeviceDictionary, EveryIdFeedsTheSlotOfItsNameWhateverTheLayout)
{
    eDeviceSpec spec = engineDevice();
    spec.fixed512Split = true;
    spec.structs = {{"probe", {{"^", S16}, {"state", U8}}}};
    spec.groups.push_back({"Odd",
                           "odd.",
                           {{.name = "none$", .count = 0},
                            {.name = "cyl$", .type = S32, .count = 3},
                            {.name = "tyre$", .type = U8x16, .count = 2},
                            {.name = "oil", .structName = "probe"},
                            {"last"}}});
    beginLog(engineDevice());
    beginLog(spec, 2);

    EXPECT_EQ(dictionary.wideIdStart(), 512);
    for (const ePacketChannel& each : packetChannels(spec)) {
        EXPECT_EQ(theLogMap.channel(idRemap[each.id]).name, each.name);
        EXPECT_EQ(dictionary.idBlocks().sampleBytes(each.id), each.sampleBytes) << each.name;
    }
}

TEST_F(DeviceDictionary, AppendingMovesSamplesAndSettingsWithTheirChannels)
{
    beginLog(engineDevice());
    for (const auto& [name, raw] : {std::pair{"ecu.rpm", 3000}, {"ecu.clt", -123}, {"cl.sequence", 7}})
        record(slotOf(name), raw);
    record(100, 1);
    record(kFirstMathSlot, 42);
    channel("ecu.clt").redline = 105;
    channel("ecu.clt").alarmEnabled = true;

    static std::vector<wxString> savedAlarms;
    const ePendingSettingsSaver previous = setPendingSettingsSaver([] {
        for (const eLogChannel& each : theLogMap.channels()) {
            if (each.alarmEnabled)
                savedAlarms.push_back(each.name);
        }
    });
    eDeviceSpec second = engineDevice();
    std::vector<eChannelSpec>& channels = second.groups[1].channels;
    channels[2].div = 100;
    channels.insert(channels.begin() + 2, {"map", U16});
    beginLog(second);
    setPendingSettingsSaver(previous);

    EXPECT_THAT((std::array{slotOf("ecu.rpm"), slotOf("ecu.map"), slotOf("ecu.clt")}), ElementsAre(10, 11, 12));
    EXPECT_EQ(firstSample(10), 3000);
    EXPECT_EQ(firstSample(11), std::nullopt);
    EXPECT_EQ(firstSample(12), -123);
    EXPECT_EQ(firstSample(slotOf("cl.sequence")), 7);
    EXPECT_EQ(firstSample(100), std::nullopt);
    EXPECT_EQ(firstSample(kFirstMathSlot), 42);

    EXPECT_EQ(channel("ecu.clt").divider(), 10) << "the first log's scaling wins";
    EXPECT_EQ(channel("ecu.clt").redline, 105);
    EXPECT_FALSE(channel("ecu.map").alarmEnabled);
    EXPECT_EQ(channel("ecu.map").gaugeMax, 65535);
    EXPECT_THAT(savedAlarms, testing::AllOf(testing::Not(IsEmpty()), testing::Each("ecu.clt")));
}

TEST_F(DeviceDictionary, ArraysMoveWholeAndAChangedTypeGetsItsOwnSlot)
{
    const eChannelSpec cylinders{.name = "cyl$", .type = S32, .count = 3};
    beginLog(deviceWith({{"G", "", {{"gear", U8}, cylinders}}}));
    record(slotOf("gear"), 4);
    record(slotOf("cyl3"), -3);

    beginLog(deviceWith({{"G", "", {{"gear", S16}, {"tyre", U8x16}, cylinders}}}));
    EXPECT_EQ(slotOf("cyl3"), 20);
    EXPECT_EQ(firstSample(20), -3);
    EXPECT_EQ(firstSample(4), 4);
    EXPECT_EQ(slotFedBy("gear"), 22);
}

TEST_F(DeviceDictionary, MergedListsOutgrowOneByte)
{
    for (int log = 0; log < 3; ++log) {
        eDeviceSpec spec = deviceWith({{"G", "", {}}});
        for (int i = 200 * log; i < 200 * (log + 1); ++i) {
            const std::string name = "c" + std::to_string(i);
            spec.enums.push_back({name, U8, {{0, name}}});
            spec.groups[1].channels.push_back({.name = name, .unit = name, .enumName = name, .link = i});
        }
        spec.groups[1].channels.push_back({"speed" + std::to_string(log), U16, log == 2 ? "km/h" : ""});
        beginLog(spec);
    }
    const eLogChannel& last = theLogMap.channel(theLogMap.findChannelIndex("c599"));
    EXPECT_EQ(last.paramList()->valueName(0), "c599");
    EXPECT_EQ(last.deviceLink, 599);
    EXPECT_EQ(channel("speed2").unit().name, "km/h");
}

TEST_F(DeviceDictionary, ARefusedDictionaryChangesNothing)
{
    beginLog(engineDevice());
    record(slotOf("ecu.rpm"), 3000);
    const eIdRemap before = idRemap;

    // 3577 slots fit beside the logger's seven: alone these do, on top of the loaded log they do not.
    const eBytes large = dictionaryPacket(deviceWith({{"Big",
                                                       "",
                                                       {{.name = "a$", .type = U8x16, .count = 255},
                                                        {.name = "b$", .type = U8x16, .count = 191},
                                                        {.name = "c$", .count = 5}}}}));
    eBytes cut = dictionaryPacket(engineDevice());
    cut.resize(cut.size() - 16);
    EXPECT_EQ(dictionary.whyRefused(header, large, false), "");
    EXPECT_EQ(dictionary.whyRefused(header, large, true), "Too many channels per device (3593, max 3584).");
    EXPECT_THAT(sandbox().user.warnings, IsEmpty());

    EXPECT_FALSE(dictionary.readBaseBufferPacket(idRemap, large));
    EXPECT_FALSE(dictionary.readBaseBufferPacket(idRemap, cut));
    EXPECT_THAT(sandbox().user.warnings, ElementsAre(StartsWith("Too many channels"), HasSubstr("damaged")));
    EXPECT_EQ(idRemap, before);
    EXPECT_EQ(dictionary.mergedPart().groups.size(), 2U);
    EXPECT_EQ(firstSample(slotOf("ecu.rpm")), 3000);

    theLogStore.clear();
    EXPECT_TRUE(dictionary.readBaseBufferPacket(idRemap, large));
}

TEST_F(DeviceDictionary, AWrongChecksumOnlyWarnsAndOnlyFromVersion20)
{
    eDeviceSpec spec = engineDevice();
    for (const int version : {19, 20}) {
        EXPECT_THAT(sandbox().user.warnings, IsEmpty());
        spec.version = version;
        eBytes packet = dictionaryPacket(spec);
        packet[4] = 0x12;
        packet[5] = 0x34;
        EXPECT_TRUE(dictionary.readBaseBufferPacket(idRemap, packet));
    }
    EXPECT_THAT(sandbox().user.warnings,
                ElementsAre(testing::MatchesRegex(
                    "Log BaseBuffer CRC check failed:\ncomputedCrc=0x[0-9A-F]{4}, headerCrc=0x1234, magic=0xEB")));
}

TEST_F(DeviceDictionary, TheHeaderNamesTheDeviceUntilTheFileEnds)
{
    header[12] = 0x03;
    header[13] = 0x34;
    beginLog(engineDevice(), 2);
    EXPECT_THAT(std::pair(dictionary.deviceType(), dictionary.firmwareVersion()), FieldsAre(2, 820));

    theLogStore.endLogFile();
    EXPECT_THAT(std::pair(dictionary.deviceType(), dictionary.firmwareVersion()), FieldsAre(0xFF, 0));
    EXPECT_THAT(dictionary.logPart().entries, IsEmpty());
    EXPECT_EQ(dictionary.mergedPart().entries.size(), 9U);
}

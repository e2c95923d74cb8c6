#include "Engine/Store/Dictionary/BaseBufferParser.h"

#include "Engine/Base/Text.h"
#include "Support/Logs/DictionaryWriter.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using namespace std::string_literals;
using enum eSpecType;

namespace {

eBaseBuffer parsed(eByteSpan packet, const eDeviceVersion& version = {})
{
    wxString error;
    std::optional<eBaseBuffer> result = parseBaseBuffer(packet, version, error);
    if (!result)
        throw std::runtime_error(toUtf8(error));
    return *result;
}

eBaseBuffer parsed(const eDeviceSpec& device, const eDeviceVersion& version = {})
{
    return parsed(dictionaryPacket(device), version);
}

std::string refusal(eByteSpan packet, const eDeviceVersion& version = {})
{
    wxString error;
    EXPECT_FALSE(parseBaseBuffer(packet, version, error));
    return toUtf8(error);
}

eDictEntry parsedEntry(int version, const eChannelSpec& channel)
{
    return parsed({.groups = {{"G", "g.", {channel}}}, .version = version}).entries.at(0);
}

std::vector<int> idsOf(const eBaseBuffer& dictionary)
{
    std::vector<int> ids;
    for (const eDictEntry& entry : dictionary.entries)
        ids.push_back(entry.ch);
    return ids;
}

// Written by hand, so that the writer and the parser cannot share a mistake.
const std::string kLiteral = "\xEB\x14\x00\x00\x00\x00\x00\x00\x00\x00"
                             "\x02\x01\x01\x01\x00\x05"          // units, prefixes, groups, enumerations, entries
                             "\x01\x00\x00\x00\x00\x00\x00\x00"  // structs
                             "\0\xC2\xB0"
                             "C\0"                                      // 24: the units
                             "ecu.\0"                                   // 29: the prefix
                             "\x03mode\0\x02\xFF\xFEoff\0\x01\x2Con\0"  // 34: an s16 enumeration
                             "\x01probe\0"                              // 52: a struct of one field
                             "\x04\x00"
                             "ECU\0"           // 59: the group
                             "\x01\x00temp\0"  // 65: the field
                             "\x83\x3F\x01\xFE\x70\x05\xDC\xC3\x61\x00\x03\xFF\xD8"
                             "clt\0Coolant\0"                                 // 72: s16 with every number
                             "\x08\x00\x00state\0"                            // 97
                             "\x09\x00\x00oil\0"                              // 106
                             "\xD5\xC0\x03\x01\x02\x07.raw\0in$x\0Input\0"s;  // 113: a linked u32 array

}  // namespace

TEST(BaseBuffer, ReadsEveryFieldOfAHandWrittenDictionary)
{
    const eBaseBuffer dictionary = parsed(asBytes(kLiteral));

    EXPECT_THAT(dictionary.units, ElementsAre("", L"\u00B0C"));
    EXPECT_THAT(dictionary.groups, ElementsAre(FieldsAre(0, 4, 0, "ECU")));
    EXPECT_THAT(dictionary.enums.at(0).values, ElementsAre(FieldsAre("off", -2), FieldsAre("on", 300)));
    EXPECT_THAT(idsOf(dictionary), ElementsAre(10, 11, 0, 4));
    EXPECT_EQ(dictionary.idBlocks, (eIdBlocks{4, 4, 10, 12}));

    const eDictEntry& clt = dictionary.entries[0];
    EXPECT_THAT(std::tie(clt.type, clt.unit, clt.min, clt.max, clt.div, clt.mult, clt.ofs, clt.friendlyName),
                FieldsAre(eDictType::S16, 1, -400, 1500, 10'000'000U, 3, -40, "Coolant"));
    EXPECT_EQ(dictionary.entryType(dictionary.entries[1]), eDictType::S16);
    EXPECT_EQ(dictionary.entries[2].name, "oil/temp");

    const eDictEntry& input = dictionary.entries[3];
    EXPECT_THAT(std::tie(input.deviceScaled, input.max, input.format, input.suffix, input.friendlyName, input.linkText),
                FieldsAre(true, 4294967295, 7, ".raw", "in$x", "Input"));
    EXPECT_THAT(dictionary.links, ElementsAre(eDictLink{"in$", 258, 3}));
    EXPECT_EQ(dictionary.names, 261);
}

TEST(BaseBuffer, ReadsAHandWrittenVersion3Dictionary)
{
    // Two-byte wide values, a little-endian link, Latin-1 texts and no struct section.
    const std::string literal = "\xEB\x03\x00\x00\x00\x00\x00\x00\x00\x00"
                                "\x01\x01\x01\x01\x00\x04"  // units, prefixes, groups, enumerations, entries
                                "\0v.\0"
                                "\x05"
                                "e\0\x01\x01\x02x\0"  // a u32 enumeration: 258 is x
                                "\x04\x00G\0"
                                "\x05\x06\x00\x05\x12\x34"
                                "a\0"  // u32 with limits
                                "\x07\x02\x01\x07"
                                "b\0"                                             // u8x16 with a minimum
                                "\x02\x4E\x00\x00\x00\x64\x00\x0A\x05\x00s\0c\0"  // u16 / 10, linked
                                "\x08\x02\x00\xFF\xFE\xB0\0"s;                    // of the enumeration, from 65534

    const eBaseBuffer dictionary = parsed(asBytes(literal));
    EXPECT_THAT(dictionary.enums.at(0).values, ElementsAre(FieldsAre("x", 258)));
    std::vector<wxString> names;
    for (const eDictEntry& entry : dictionary.entries)
        names.push_back(entry.name);
    EXPECT_THAT(names, ElementsAre("a", "b", "c", L"\u00B0"));
    EXPECT_THAT(idsOf(dictionary), ElementsAre(8, 0, 12, 10));

    const auto& [a, b, c, d] =
        std::tie(dictionary.entries[0], dictionary.entries[1], dictionary.entries[2], dictionary.entries[3]);
    EXPECT_THAT(std::tie(a.min, a.max, b.min, b.max), FieldsAre(0, INT32_MAX, 0, 255));
    EXPECT_THAT(std::tie(c.min, c.max, c.div, c.link, c.suffix, c.linkText), FieldsAre(0, 1000, 10U, 5, "s", "s"));
    EXPECT_EQ(d.min, 65534);
    EXPECT_EQ(dictionary.names, 6);
}

TEST(BaseBuffer, RefusesWhatIsInconsistent)
{
    const std::tuple<int, int, const char*> cases[] = {
        {34, 0x0A, "unknown type"},
        {59, 5, "more channels than it has"},
        {60, 1, "unknown prefix"},
        {65, 0x0C, "unknown type"},
        {74, 2, "unknown unit"},
        {99, 1, "unknown enumeration"},
        {108, 1, "unknown struct"},
        {14, 0xFF, "ends too early"},
        {0, 0xE3, "cannot be decompressed"},
    };
    for (const auto& [offset, value, text] : cases) {
        std::string damaged = kLiteral;
        damaged[offset] = static_cast<char>(value);
        EXPECT_THAT(refusal(asBytes(damaged)), HasSubstr(text)) << offset;
    }
    for (std::size_t size = 0; size < kLiteral.size(); ++size)
        EXPECT_THAT(refusal(asBytes(kLiteral).first(size)), HasSubstr("ends too early")) << size;
}

TEST(BaseBuffer, EveryVersionGivesTheSameIdsPlainOrCompressed)
{
    eDeviceSpec device{.groups = {{"G",
                                   "g.",
                                   {{"a", U8},
                                    {"b", S8},
                                    {.name = "c", .enumName = "mode"},
                                    {"d", U16},
                                    {.name = "e", .type = S32, .min = -5},
                                    {.name = "f", .type = U8x16, .max = 9},
                                    {"g", Bool},
                                    {.name = "h", .type = Bool, .link = 5}}}},
                       .enums = {{"mode", U8, {{1, "on"}}}, {"wide", S32, {{-7, "low"}}}}};
    for (const int version : {0, 3, 4, 19, 20, 25}) {
        for (const bool compressed : {false, true}) {
            SCOPED_TRACE(testing::Message() << version << " " << compressed);
            device.version = version;
            device.compressed = compressed;
            const eBaseBuffer dictionary = parsed(device);
            EXPECT_THAT(idsOf(dictionary), ElementsAre(0, 1, 2, 18, 16, 8, 3, 4));
            EXPECT_EQ(dictionary.entries[7].link, 5);
            EXPECT_EQ(dictionary.enums[1].values.at(0).value, -7);
        }
    }
    EXPECT_THAT(idsOf(parsed(device, {0, 909})), ElementsAre(0, 1, 2, 522, 520, 512, 3, 4));
    EXPECT_EQ(parsed(device, {0, 910}).idBlocks.wideIdStart, 8);
}

TEST(BaseBuffer, DividersAndLimitsFollowTheVersion)
{
    struct eCase {
        int version;
        eChannelSpec channel;
        std::uint32_t div;
        std::int64_t min, max;
    };
    const eCase cases[] = {
        {20, {.type = U8, .div = 50000}, 50000, 0, 255},
        {20, {.type = U8, .div = 0}, 1, 0, 255},
        {19, {.type = U8, .div = 50017, .max = 1}, 50017, 0, 50017},
        {19, {.type = U32, .div = 10'000'000, .min = 5}, 10'000'000, 0, INT32_MAX},
        {3, {.type = S32, .max = 5}, 1, INT32_MIN, INT32_MAX},
        {19, {.type = U16, .div = 10, .ofs = -40, .min = 0, .max = 100}, 10, 400, 1400},
        {19, {.type = S16, .div = 10, .mult = 3, .min = -1, .max = 1}, 10, -3, 3},
        {19, {.type = U16, .div = 2, .mult = 0, .max = 100}, 2, 0, 200},
        {19, {.type = U16, .div = 60000}, 60000, 0, INT32_MAX},
    };
    for (const eCase& each : cases) {
        const eDictEntry entry = parsedEntry(each.version, each.channel);
        EXPECT_THAT(std::tie(entry.div, entry.min, entry.max), FieldsAre(each.div, each.min, each.max))
            << &each - cases;
    }

    std::string hugeDivider = kLiteral;
    hugeDivider.replace(79, 2, "\xFF\xF9");  // 1552e9
    EXPECT_EQ(parsed(asBytes(hugeDivider)).entries[0].div, UINT32_MAX);
}

TEST(BaseBuffer, OldTextsAreLatin1AndTheLongestHaveNoTerminator)
{
    EXPECT_EQ(parsedEntry(19, {"\xB0"}).name, L"\u00B0");

    std::string longUnit = kLiteral;
    longUnit.replace(24, 5, std::string(255, 'u') + '\0');
    EXPECT_THAT(parsed(asBytes(longUnit)).units, ElementsAre(wxString('u', 255), ""));
}

TEST(BaseBuffer, StructsExpandToTheFieldsOfEarlierStructs)
{
    const eBaseBuffer dictionary = parsed(
        {.groups = {{"A", "", {{.name = "oil", .friendlyName = "Oil", .structName = "outer"}}}, {"B", "", {{"b"}}}},
         .structs = {{"inner", {{"^"}, {.name = "temp", .friendlyName = "temperature"}, {.structName = "outer"}}},
                     {"outer", {{.name = "in", .structName = "inner"}, {.structName = "outer"}}}}});

    std::vector<wxString> names;
    for (const eDictEntry& entry : dictionary.entries)
        names.push_back(entry.name + "=" + entry.friendlyName);
    EXPECT_THAT(names, ElementsAre("oil/in=Oil in", "oil/in/temp=Oil in temperature", "b=b"));
    EXPECT_THAT(dictionary.groups, ElementsAre(FieldsAre(0, 2, 0, "A"), FieldsAre(2, 1, 1, "B")));
}

TEST(BaseBuffer, RefusesWhatDoesNotFitTheIdSpace)
{
    eDeviceSpec nested{.structs = {{"s0", {{"x"}}}}};
    for (int level = 1; level < 40; ++level) {
        const eChannelSpec field{.name = "f", .structName = nested.structs.back().name};
        nested.structs.push_back({"s" + std::to_string(level), {field, field}});
    }
    EXPECT_THAT(refusal(dictionaryPacket(nested)), HasSubstr("structs expand"));

    const eChannelSpec wide{.name = "w$", .type = U8x16, .count = 255};
    eDeviceSpec full = deviceWith({{"G", "", {wide, wide, {.name = "n$", .count = 12}}}});
    EXPECT_EQ(parsed(full).idBlocks.end, 4096);
    full.groups[1].channels.push_back({"one more"});
    EXPECT_EQ(refusal(dictionaryPacket(full)), "Too many channels per device (4097, max 4096).");

    const eChannelSpec narrow{.name = "n$", .type = U8, .count = 255};
    EXPECT_THAT(refusal(dictionaryPacket(deviceWith({{"G", "", {narrow, narrow}}})), {2, 999}), HasSubstr("8-bit"));
}

TEST(BaseBuffer, CorrectsOldFirmware)
{
    const eDeviceSpec device{.groups = {{"ECU", "ecu.", {{"gear", U16}}}, {"Track", "vdx.track.", {{"lapTime", U32}}}}};
    const std::tuple<eDeviceVersion, eDictType, eDictType, int> cases[] = {
        {{2, 599}, eDictType::S16, eDictType::S32, 512}, {{2, 600}, eDictType::S16, eDictType::U32, 512},
        {{2, 820}, eDictType::U16, eDictType::U32, 512}, {{2, 1000}, eDictType::U16, eDictType::U32, 0},
        {{1, 599}, eDictType::U16, eDictType::U32, 0},
    };
    for (const auto& [version, gear, lapTime, wideIdStart] : cases) {
        const eBaseBuffer result = parsed(device, version);
        EXPECT_THAT(std::tie(result.entries[0].type, result.entries[1].type, result.idBlocks.wideIdStart),
                    FieldsAre(gear, lapTime, wideIdStart))
            << version.firmwareVersion;
    }
}

TEST(BaseBuffer, UnifiedArraysShareOneRunOfNames)
{
    eDeviceSpec device{.groups = {unifiedGroup(4, 3, 2)}};
    const eBaseBuffer dictionary = parsed(device, {3, 0});
    EXPECT_THAT(dictionary.unifiedCounts, ElementsAre(4, 3, 2));
    EXPECT_THAT(dictionary.links,
                ElementsAre(FieldsAre("unified8Channels$", 0, 4), FieldsAre("unified16Channels$", 4, 3),
                            FieldsAre("unified32Channels$", 7, 2)));
    EXPECT_EQ(parsed(device, {1, 0}).names, 0);

    device.groups[0].channels[1].name = "other$";
    EXPECT_THAT(parsed(device, {3, 0}).unifiedCounts, ElementsAre(0, 0, 0));
}

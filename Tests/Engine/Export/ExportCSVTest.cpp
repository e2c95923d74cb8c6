#include "Engine/Export/ExportCSV.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Export/CsvCellWriter.h"
#include "Engine/Export/CsvText.h"
#include "Engine/Export/SampleWalker.h"
#include "Engine/Maths/AliasManager.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Store/LogStore.h"
#include "Support/Engine/FileSizeLimit.h"
#include "Support/Logs/GeneratedExports.h"
#include "Support/Sandbox.h"
#include "Support/TestAliases.h"
#include "Support/TestChannels.h"
#include "Support/TestGraphs.h"
#include "Support/TestMaths.h"

#include <random>

#include <gtest/gtest.h>

namespace {

std::string exported(eExportCSV writer, const std::vector<wxString>& channels, int firstTick, int lastTick)
{
    const wxString path = sandbox().path("out.csv");
    EXPECT_TRUE(writer.exportLog(path, tabShowing(channels), firstTick, lastTick));
    return fileContent(path);
}

eExportCSV atFrequency(int frequencyIndex, bool interpolate = false)
{
    eExportCSV writer(";", ".");
    writer.setFrequency(frequencyIndex);
    writer.interpolate = interpolate;
    return writer;
}

void logTwoChannels()
{
    declareChannels({{.name = "A", .divider = 10}, {.name = "B", .type = "u8"}});
    addTestLog(40);
    fillChannel("A", 50, {0, 1, 2, 3});
    fillChannel("B", 25, {7}, 20);
}

TEST(ExportCsv, WritesARowForEachSampleTimeAndNoValueThatWasNeverLogged)
{
    logTwoChannels();
    EXPECT_EQ(exported({";", ","}, {"A", "B"}, 0, 31),
              "TIME;A;B;\r\n0,000;0,0;;\r\n0,020;1,0;;\r\n0,040;2,0;7;\r\n0,060;3,0;;\r\n");
    EXPECT_EQ(exported({";", "."}, {"B"}, 0, 40), "TIME;B;\r\n0.040;7;\r\n");
    EXPECT_EQ(exported({";", "."}, {"A"}, 1, 30), "TIME;A;\r\n0.020;1.0;\r\n0.040;2.0;\r\n");
    EXPECT_EQ(exported({";", "."}, {"A"}, 10, 10), "TIME;A;\r\n");
    EXPECT_EQ(exported({";", ".", 1}, {"A"}, 0, 40), "TIME;A;\r\n0.000;0.0;\r\n");

    setDecimalSeparator(',');
    EXPECT_EQ(exported({"\t", ""}, {"A"}, 30, 40), "TIME\tA\t\r\n0,060\t3,0\t\r\n");
    EXPECT_EQ(exported({", ", "."}, {"A"}, 30, 40), "TIME, A, \r\n0.060, 3.0, \r\n");
}

using eReasons = std::vector<std::pair<std::string, std::string>>;

eReasons reasons(const std::vector<eUncomputedColumn>& columns)
{
    eReasons texts;
    for (const auto& [name, reason] : columns)
        texts.emplace_back(toUtf8(name), toUtf8(reason));
    return texts;
}

TEST(ExportCsv, LeavesEmptyTheColumnOfAMathChannelThatCannotBeComputed)
{
    declareChannels({{.name = "A", .divider = 10}});
    addTestLog(40);
    fillChannel("A", 50, {1, 2, 3, 4});
    defineChannel("good", "'A' * 2", 50);
    const int bad = theMathManager.findChannelIndex(defineChannel("bad", "1", 50));
    defineChannel("reader", "'math.bad' + 1", 50);
    const std::vector<wxString> shown = {"math.good", "math.bad", "math.reader"};

    const std::tuple<wxString, std::string, std::string> cases[] = {
        {"'nope' + 1", "Unknown channel 'nope'", "Its input 'math.bad' cannot be computed"},
        {"('A' + * 2", "Missing operand after '+'; Missing closing bracket", "Its input 'math.bad' cannot be computed"},
        {"", "The formula is empty", "Its input 'math.bad' cannot be computed"},
        {"'math.reader' - 1", "Circular reference through 'math.reader'", "Circular reference through 'math.bad'"},
        {"'@NOWHERE' + 1", "The alias '@NOWHERE' matches no channel", "Its input 'math.bad' cannot be computed"},
    };
    theAliasManager.addAlias("@NOWHERE", {"no.such"});
    for (const auto& [formula, badReason, readerReason] : cases) {
        theMathManager.setExpression(bad, formula);
        eExportCSV even = atFrequency(kFrequency100Hz);
        EXPECT_EQ(exported(even, shown, 0, 10),
                  "TIME;math.good;math.bad;math.reader;\r\n0.000;2.000;;;\r\n0.010;2.000;;;\r\n")
            << formula;
        EXPECT_EQ(exported({";", "."}, shown, 0, 20),
                  "TIME;math.good;math.bad;math.reader;\r\n0.000;2.000;;;\r\n0.020;4.000;;;\r\n")
            << formula;
        even.allChannels = true;
        EXPECT_EQ(reasons(even.uncomputedColumns(eGraphTab())),
                  (eReasons{{"math.bad", badReason}, {"math.reader", readerReason}}));
    }

    theMathManager.setExpression(bad, "'A' - 1");
    EXPECT_EQ(exported(atFrequency(kFrequency100Hz), shown, 0, 10),
              "TIME;math.good;math.bad;math.reader;\r\n0.000;2.000;0.000;1.000;\r\n0.010;2.000;0.000;1.000;\r\n");
    EXPECT_EQ(reasons(atFrequency(kFrequency100Hz).uncomputedColumns(tabShowing(shown))), eReasons{});
}

TEST(ExportCsv, TakesItsColumnsFromTheTabOrFromTheRegistry)
{
    logTwoChannels();
    const eTestAliases aliases({{"@GOOD", testChannelId("B")}, {"@LOST", kNoChannel}});
    EXPECT_EQ(exported({";", "."}, {"@GOOD", "@LOST", "gone", "A", "B"}, 20, 21), "TIME;B;A;B;\r\n0.040;7;2.0;7;\r\n");
    EXPECT_EQ(exported({";", "."}, {"gone"}, 0, 40), "TIME;\r\n");
    EXPECT_EQ(exported(atFrequency(kFrequency50Hz), {"gone"}, 0, 40), "TIME;\r\n");

    eExportCSV all(";", ".");
    all.allChannels = true;
    const std::string text = exported(all, {}, 20, 21);
    EXPECT_TRUE(text.starts_with("TIME;A;B;")) << text;
    EXPECT_NE(text.find("\r\n0.040;2.0;7;"), std::string::npos) << text;
    EXPECT_EQ(text.find("placeholder"), std::string::npos);
}

TEST(ExportCsv, HoldsOrInterpolatesAtAFixedFrequency)
{
    declareChannels({{.name = "fine", .divider = 10}, {.name = "whole"}});
    addTestLog(60);
    fillChannel("fine", 25, {1, -2.1}, 20);
    fillChannel("whole", 25, {0, 100, 200});

    EXPECT_EQ(exported(atFrequency(kFrequency100Hz), {"whole"}, 7, 23),
              "TIME;whole;\r\n0.010;0;\r\n0.020;0;\r\n0.030;0;\r\n");
    EXPECT_EQ(exported(atFrequency(kFrequency50Hz), {"fine", "whole"}, 10, 40),
              "TIME;fine;whole;\r\n0.020;0.0;0;\r\n0.040;1.0;100;\r\n0.060;1.0;100;\r\n");
    EXPECT_EQ(exported(atFrequency(kFrequency50Hz, true), {"fine", "whole"}, 10, 60),
              "TIME;fine;whole;\r\n0.020;0.0;0;\r\n0.040;1.0;100;\r\n0.060;-0.5;100;\r\n0.080;-2.1;200;\r\n"
              "0.100;-2.1;200;\r\n");
}

TEST(ExportCsv, KeepsTheTickLineAcrossTwoLogs)
{
    declareChannels({{.name = "A", .divider = 10}});
    addTestLog(1000);
    fillChannel("A", 1, {1, 2});
    addTestLog(500, "second.vdxlog");
    fillChannel("A", 1, {9});

    EXPECT_EQ(exported({";", "."}, {"A"}, 0, theLogStore.tickCount),
              "TIME;A;\r\n0.000;1.0;\r\n1.000;2.0;\r\n600.000;9.0;\r\n");
    const std::string even = exported(atFrequency(kFrequency1Hz, true), {"A"}, 0, theLogStore.tickCount);
    EXPECT_TRUE(even.ends_with("\r\n599.000;2.0;\r\n600.000;9.0;\r\n"));
    EXPECT_EQ(std::ranges::count(even, '\n'), 602);
}

TEST(ExportCsv, GivesAnArraySixteenColumnsWithTheSampleOfThatVeryTick)
{
    declareChannels({{.name = "T", .type = "u8x16"}, {.name = "A"}});
    addTestLog(100);
    fillArrayChannel("T", 10, {eArraySample{1, 2}, eArraySample{3, 4}});
    fillChannel("A", 25, {5}, 60);

    std::string header = "TIME;";
    std::string second = "0.100;3;4;";
    for (int element = 1; element <= 16; ++element) {
        header += "T[" + std::to_string(element) + "];";
        second += element > 2 ? "0;" : "";
    }
    EXPECT_EQ(exported({";", "."}, {"T", "A"}, 50, 100),
              header + "A;\r\n" + second + ";\r\n0.120;" + std::string(16, ';') + "5;\r\n");
    EXPECT_EQ(exported(atFrequency(kFrequency10Hz), {"T"}, 50, 100), header + "\r\n" + second + "\r\n");

    wxString text = "old";
    EXPECT_EQ(
        atFrequency(kFrequency10Hz).writeAtFixedFrequency(nullptr, text, tabShowing({"T"}), 50, 100, false, nullptr),
        17);
    EXPECT_EQ(toUtf8(text), header + "\r\n" + second + "\r\n");
}

TEST(ExportCsv, NamesEnumerationValuesAndQuotesOnlyWhatWouldShiftTheColumns)
{
    declareChannels({{.name = "état", .type = "u8", .items = {"v1.0", "a;\"b\""}},
                     {.name = "flags", .type = "u8", .items = {"on", "hot"}, .isBitfield = true},
                     {.name = "x;y", .divider = 10}});
    addTestLog(60);
    fillChannel(fromUtf8("état"), 25, {0, 1, 3});
    fillChannel("flags", 25, {2});
    fillChannel("x;y", 25, {1.5});

    eExportCSV names(";", ",");
    names.stringizeEnums = true;
    EXPECT_EQ(exported(names, {fromUtf8("état")}, 0, 60),
              "TIME;état;\r\n0,000;v1.0 (0);\r\n0,040;\"a;\"\"b\"\" (1)\";\r\n0,080;Invalid (3);\r\n");
    EXPECT_EQ(exported(names, {"flags", "x;y"}, 0, 1),
              "TIME;flags;flags.on;flags.hot;\"x;y\";\r\n0,000;2;0;1;1,5;\r\n");
    EXPECT_EQ(exported({",", ","}, {"x;y"}, 0, 1), "TIME,x;y,\r\n\"0,000\",\"1,5\",\r\n");
    names.setFrequency(kFrequency25Hz);
    EXPECT_EQ(exported(names, {fromUtf8("état")}, 20, 40), "TIME;état;\r\n0,040;1;\r\n");
}

TEST(ExportCsv, ReportsProgressOncePerPercentAndAFailedWriteOnce)
{
    declareChannels({{.name = "A"}});
    addTestLog(100000);
    fillConstantChannel("A", 500, 1);
    const std::string complete = exported({";", "."}, {"A"}, 0, 100000);
    EXPECT_EQ(std::ranges::count(complete, '\n'), 100001);
    EXPECT_EQ(sandbox().user.progressValues.size(), 100U);

    theLogStore.batchMode = true;
    const wxString path = sandbox().path("out.csv");
    {
        const eFileSizeLimit fullDisk(300000);
        EXPECT_FALSE(eExportCSV(",", ".").exportAndReport(path, tabShowing({"A"}), 0, 100000));
    }
    EXPECT_EQ(sandbox().user.progressDisplays, 1);
    EXPECT_EQ(sandbox().user.messages, std::vector{"File '" + toUtf8(path) + "' could not be saved."});
    EXPECT_TRUE(fileContent(path) == complete);
}

TEST(CsvCellWriter, AgreesWithTheChannelsOwnTextForAnyScaling)
{
    const eScaling scalings[] = {{1, 1, 0},    {1, 1, -40},         {1, 10, 0},   {1, 1e7, 0},    {1, 8, 0},
                                 {-1, 3, 0.3}, {5, 1, 0},           {1, 1000, 0}, {1, 1, 0.5},    {7, 7, 0},
                                 {1e6, 1, 0},  {0.1F, 1, -273.15F}, {1, 128, 0},  {0.1, 0.1, -3}, {1, 20, 0}};
    std::mt19937 random(1);
    for (const eScaling& scaling : scalings) {
        for (const auto& [decimals, format] : {std::pair{0, 10}, {1, 10}, {2, 10}, {0, 16}}) {
            eLogChannel channel;
            channel.setScaling(scaling.multiplier, scaling.divider, scaling.offset);
            channel.decimals = decimals;
            channel.format = format;
            eCsvCellWriter cells(channel, {";", "."}, false);
            for (int i = -500; i < 1500; ++i) {
                const int raw = i < 500 ? i : static_cast<int>(random()) >> i % 32;
                eCsvBuffer buffer;
                cells.append(buffer, raw);
                ASSERT_EQ(buffer.bytes(), toUtf8(channel.formatRaw(raw) + ";"))
                    << raw << " * " << scaling.multiplier << " / " << scaling.divider;
            }
        }
    }
}

/// raw x multiplier / divider + offset, worked out in whole numbers and rounded half away from zero; no "-0".
std::string exactText(std::int64_t raw, std::int64_t multiplier, std::int64_t divider, std::int64_t offset,
                      int decimals)
{
    __int128 scaled = static_cast<__int128>(raw) * multiplier + static_cast<__int128>(offset) * divider;
    for (int i = 0; i < decimals; ++i)
        scaled *= 10;
    const bool negative = scaled < 0;
    __int128 units = ((negative ? -scaled : scaled) * 2 + divider) / (2 * divider);
    std::string digits;
    for (; units > 0 || std::ssize(digits) <= decimals; units /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(units % 10)));
    if (decimals > 0)
        digits.insert(digits.end() - decimals, '.');
    const bool isZero = digits.find_first_not_of("0.") == std::string::npos;
    return (negative && !isZero ? "-" : "") + digits;
}

/// Whether the value lies halfway between two texts of that many decimals.
bool isHalf(std::int64_t raw, std::int64_t multiplier, std::int64_t divider, std::int64_t offset, int decimals)
{
    __int128 doubled = (static_cast<__int128>(raw) * multiplier + static_cast<__int128>(offset) * divider) * 2;
    for (int i = 0; i < decimals; ++i)
        doubled *= 10;
    return doubled % divider == 0 && doubled / divider % 2 != 0;
}

/// Every cell is the true value of its sample to the channel's decimals: whole numbers with a whole scaling, the set
/// decimals, or as many as the divider asks for, and one at least where a sample can be a fraction. Samples from the
/// whole range of each type, its ends, and values that lie halfway between two texts, which go away from zero.
TEST(CsvCellWriter, WritesTheTrueValueOfEverySampleToItsDecimals)
{
    const std::pair<std::int64_t, std::int64_t> ranges[] = {
        {-128, 127}, {0, 65535}, {-32768, 32767}, {-2147483647 - 1, 2147483647}, {-20, 20}};
    std::mt19937 random(20261230);
    for (const eExactScaling& scaling : kExactScalings) {
        eLogChannel channel;
        channel.setScaling(static_cast<double>(scaling.multiplier), static_cast<double>(scaling.divider),
                           static_cast<double>(scaling.offset));
        channel.decimals = scaling.setDecimals;
        for (const char* separator : {".", ","}) {
            eCsvCellWriter cells(channel, {";", separator}, false);
            for (const auto& [low, high] : ranges) {
                std::uniform_int_distribution<std::int64_t> raws(low, high);
                std::vector<std::int64_t> samples{low, high, 0, -1, 1};
                for (int i = 0; i < 400; ++i)
                    samples.push_back(raws(random));
                // Halves, found around a few places of the range.
                for (int place = 0; place < 3; ++place) {
                    const std::int64_t start = std::max(raws(random), low);
                    for (std::int64_t raw = start; raw < std::min(start + 2000, high); ++raw) {
                        if (isHalf(raw, scaling.multiplier, scaling.divider, scaling.offset, scaling.decimals))
                            samples.push_back(raw);
                    }
                }
                for (const std::int64_t raw : samples) {
                    std::string expected =
                        exactText(raw, scaling.multiplier, scaling.divider, scaling.offset, scaling.decimals);
                    std::replace(expected.begin(), expected.end(), '.', *separator);
                    eCsvBuffer buffer;
                    cells.append(buffer, static_cast<int>(raw));
                    EXPECT_EQ(buffer.bytes(), expected + ";")
                        << raw << " x " << scaling.multiplier << " / " << scaling.divider << " + " << scaling.offset
                        << ", decimals " << scaling.setDecimals;
                }
            }
        }
    }
}

TEST(SampleWalker, MeetsTheReadersSamplesAcrossGapsOverlapsAndEmptyBuffers)
{
    declareChannels({{.name = "A"}});
    addTestLog(3000);
    eLogChannelData& data = theLogStore.ensureChannelData(channelSlot(testChannelId("A")));
    data.openBuffer(kFrequency25Hz, 13).appendValues(std::vector{1, 2, 3, 4, 5, 6});
    data.openBuffer(kFrequency500Hz, 40);
    data.openBuffer(kFrequency100Hz, 60).appendValues(std::vector{7, 8});
    data.openBuffer(kFrequency1Hz, 2000).appendValues(std::vector{9});

    eChannelReader reader(testChannelId("A"));
    for (const int start : {1, 13, 14, 54, 66, 2001}) {
        std::vector<std::pair<int, int>> expected;
        for (int tick = start; tick < 3000; ++tick) {
            if (reader.isSampleTick(tick))
                expected.emplace_back(tick, reader.valueAtTick(tick));
        }
        std::vector<std::pair<int, int>> met;
        for (eSampleWalker walker(reader, start); walker.tick() != kEndOfTime; walker.next())
            met.emplace_back(walker.tick(), walker.raw());
        EXPECT_EQ(met, expected) << start;
    }
}

TEST(CsvText, SplitsWhatItJoined)
{
    const std::vector<std::vector<wxString>> rows = {
        {"plain", "", "a;b", ""}, {"two\r\nlines", "say \"x\";", "5\" rim"}, {"\"fast\" lap", ";"}, {""}};
    wxString text;
    for (const std::vector<wxString>& row : rows) {
        for (const wxString& field : row)
            text += csvField(field, ";");
        text += kCsvLineEnd;
    }
    for (const std::vector<wxString>& row : rows)
        EXPECT_EQ(splitCsvLine(text, ';'), row);
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(splitCsvLine(text, ';').empty());
}

TEST(CsvText, QuotesAFieldThatBeginsWithAQuoteSoThatItEndsAtItsSeparator)
{
    EXPECT_EQ(csvField("\"fast\" lap", ";"), "\"\"\"fast\"\" lap\";");
    EXPECT_EQ(csvField("5\" rim", ";"), "5\" rim;");

    // A later quote that closes a field, on the same line or the next, must not close this one.
    wxString text = csvField("\"A", ";") + csvField("B", ";") + kCsvLineEnd + csvField("x;\"y", ";") + kCsvLineEnd;
    EXPECT_EQ(splitCsvLine(text, ';'), (std::vector<wxString>{"\"A", "B"}));
    EXPECT_EQ(splitCsvLine(text, ';'), (std::vector<wxString>{"x;\"y"}));
}

}  // namespace

#include "Engine/Analysis/ChannelReport.h"

#include "Engine/Analysis/ChannelValueText.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Support/Engine/Printers.h"
#include "Support/TestChannels.h"

#include <climits>

#include <gmock/gmock.h>

namespace {

class ChannelReportList : public testing::Test {
protected:
    ChannelReportList() { report.setChannels({named("a"), named("b"), named("c"), named("d")}); }

    static eChannelRef named(const wxString& name) { return {.name = name}; }

    /// The selected channels in capitals, and ">" before the cursor's.
    [[nodiscard]] wxString state() const
    {
        wxString text;
        for (int index = 0; index < report.count(); ++index) {
            const wxString& name = report.channels()[index].name;
            text << (report.cursor() == index ? ">" : "") << (report.selection().contains(index) ? name.Upper() : name);
        }
        return text;
    }

    eChannelReport report;
};

class ChannelReportValues : public testing::Test {
protected:
    ChannelReportValues()
    {
        declareChannels({{.name = "t.late", .divider = 10},
                         {.name = "t.negated", .multiplier = -1},
                         {.name = "t.constant"},
                         {.name = "t.flags", .type = "u8", .items = {"low", "high", "never"}, .isBitfield = true},
                         {.name = "t.wide", .type = "u16", .items = {"low"}, .isBitfield = true},
                         {.name = "t.unlogged"}});
        addTestLog(5 * kTicksPerFrame);
        fillChannel("t.late", 25, {3, 1.5, 2}, 2 * kTicksPerFrame);
        fillChannel("t.negated", 25, {1, 2, 3, 4, 5});
        fillConstantChannel("t.constant", 25, 7);
        fillChannel("t.flags", 25, {1, 1, 10, 2, 2});
        fillConstantChannel("t.wide", 25, 10);
    }

    static wxString extremes(const wxString& name, std::optional<eFrameRange> frames = {})
    {
        const eChannelRef channel = eChannelRef::fromName(name);
        const eReportExtremes found = reportExtremes(channel.id, frames);
        return channelValueText(channel, found.lowest) + " " + channelValueText(channel, found.highest);
    }
};

}  // namespace

TEST_F(ChannelReportList, WithoutACursorNothingMovesAndShiftClickIsAClick)
{
    report.moveChannel(1);
    report.moveChannel(-1);
    report.moveCursor(1, false);
    report.changeChannel(named("x"));
    EXPECT_EQ(state(), "abcd");
    report.click(2, true);
    EXPECT_EQ(state(), "ab>Cd");
}

TEST_F(ChannelReportList, ShiftGrowsTheSelectionAndShrinksItOnTheWayBack)
{
    report.click(0, false);
    report.moveCursor(-1, false);
    report.moveCursor(1, false);
    EXPECT_EQ(state(), "a>Bcd");
    for (int press = 0; press < 3; ++press)
        report.moveCursor(1, true);
    EXPECT_EQ(state(), "aBC>D");
    report.moveCursor(-1, true);
    EXPECT_EQ(state(), "aB>Cd");
    report.click(0, true);
    EXPECT_EQ(state(), ">ABCd");
}

TEST_F(ChannelReportList, EditsActOnExactlyTheSelectedChannels)
{
    report.click(2, false);
    report.moveChannel(1);
    report.moveChannel(1);
    EXPECT_EQ(state(), "abd>C");
    report.changeChannel(named("x"));
    report.changeChannel(named("a"));
    EXPECT_EQ(state(), "Abd>x");
    report.addChannel(named("e"));
    EXPECT_EQ(state(), "abd>xE");
    report.addChannel(named("b"));
    EXPECT_EQ(state(), "aBd>xe");
    report.click(1, true);
    report.deleteSelectedChannels();
    EXPECT_EQ(state(), ">Ae");
    report.deleteSelectedChannels();
    report.deleteSelectedChannels();
    EXPECT_FALSE(report.cursor());
}

TEST_F(ChannelReportValues, ExtremesCoverTheKeptSamplesOfTheFrames)
{
    EXPECT_EQ(extremes("t.late", eFrameRange{0, 4}), "1.5 3.0");
    EXPECT_EQ(extremes("t.late", eFrameRange{0, 2}), "- -");
    EXPECT_EQ(extremes("t.negated", eFrameRange{1, 3}), "2.0 3.0");
    EXPECT_EQ(extremes("t.unlogged"), "- -");
    theExcludedRanges.add({.startTick = 20, .endTick = 60});
    EXPECT_EQ(extremes("t.negated", eFrameRange{1, 3}), "- -");
    EXPECT_EQ(extremes("t.negated", eFrameRange{1, 5}), "4.0 5.0");
}

TEST_F(ChannelReportValues, WithoutFramesExtremesAreThoseOfTheChannelOrOfTheBitItself)
{
    EXPECT_EQ(extremes("t.late", eFrameRange{3, 3}), "1.5 3.0");
    EXPECT_EQ(extremes("t.constant"), "7 7");
    EXPECT_EQ(extremes("t.flags.low"), "0 1");
    EXPECT_EQ(extremes("t.flags.never"), "0 0");
    // A range that the graphs always show is no value that the channel had.
    theLogMap.channel(testChannelId("t.constant")).fixedMax = 20;
    EXPECT_EQ(extremes("t.constant"), "7 7");
}

TEST_F(ChannelReportValues, AValueIsADashWithoutASampleAndHexadecimalForABitField)
{
    const auto textAt = [](const wxString& name, std::optional<int> tick) {
        return formatChannelValueAtCursor(eChannelRef::fromName(name), tick);
    };
    EXPECT_EQ(textAt("t.late", 39), "-");
    EXPECT_EQ(textAt("t.late", 40), "3.0");
    EXPECT_EQ(textAt("t.late", {}), "-");
    EXPECT_EQ(textAt("gone", 40), "-");
    EXPECT_EQ(textAt("t.flags", 40), "0x0A");
    EXPECT_EQ(textAt("t.wide", 40), "0x000A");
    EXPECT_EQ(textAt("t.flags.high", 40), "1");
}

TEST(ChannelReportText, ABitFieldOfSignedSamplesShowsTheSampleBitsAlone)
{
    declareChannels({{.name = "t.byte", .type = "s8", .items = {"a"}, .isBitfield = true},
                     {.name = "t.word", .type = "s16", .items = {"a"}, .isBitfield = true},
                     {.name = "t.long", .type = "s32", .items = {"a"}, .isBitfield = true}});
    const struct {
        const char* channel;
        int raw;
        const char* text;
    } cases[] = {
        {"t.byte", -128, "0x80"},          {"t.byte", -1, "0xFF"},       {"t.byte", 127, "0x7F"},
        {"t.word", -32768, "0x8000"},      {"t.word", -1, "0xFFFF"},     {"t.word", 5, "0x0005"},
        {"t.long", INT_MIN, "0x80000000"}, {"t.long", -1, "0xFFFFFFFF"},
    };
    for (const auto& [channel, raw, text] : cases)
        EXPECT_EQ(channelValueText(eChannelRef::fromName(channel), raw), text) << channel << " " << raw;
}

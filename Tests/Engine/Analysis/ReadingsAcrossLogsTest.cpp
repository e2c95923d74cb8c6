// What the panes read when several logs lie one after another, each with only some of the channels.
// A log shows its own samples: the last holds across its gaps and after its end, but never into the next log.
#include "Engine/Analysis/ChannelValueText.h"
#include "Engine/Analysis/CursorTicks.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Graph/ChannelExtremes.h"
#include "Engine/Graph/GraphContent.h"
#include "Engine/Graph/LapPass.h"
#include "Engine/Laps/LoggedMotion.h"
#include "Engine/Store/LogStore.h"
#include "Support/Logs/RandomChoices.h"
#include "Support/TestChannels.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace {

const std::vector<const char*> kChannels = {"t.plain", "t.tenths", "gps.latitude", "gps.longitude"};

struct eModelSample {
    int log = 0;
    int tick = 0;
    int raw = 0;
};

/// What each log holds, kept apart from the store.
struct eModel {
    std::vector<eLogFileSpan> logs;
    std::map<std::string, std::vector<eModelSample>> samples;
    std::set<int> edges;  ///< the first and last tick of each run of samples

    [[nodiscard]] int logAt(int tick) const
    {
        int log = 0;
        while (log + 1 < std::ssize(logs) && logs[log + 1].startTick <= tick)
            ++log;
        return log;
    }

    /// The last sample of the tick's log at or before it.
    [[nodiscard]] std::optional<int> heldAt(const std::string& name, int tick) const
    {
        std::optional<int> held;
        for (const eModelSample& sample : samples.at(name)) {
            if (sample.log == logAt(tick) && sample.tick <= tick)
                held = sample.raw;
        }
        return held;
    }

    /// The lowest and highest sample in force at some tick from `from` up to `to`.
    [[nodiscard]] std::optional<std::pair<int, int>> extremesIn(const std::string& name, int from, int to) const
    {
        const std::vector<eModelSample>& all = samples.at(name);
        std::optional<std::pair<int, int>> found;
        for (std::size_t k = 0; k < all.size(); ++k) {
            const bool lastOfLog = k + 1 == all.size() || all[k + 1].log != all[k].log;
            const int nextLog = all[k].log + 1;
            const int until = !lastOfLog                   ? all[k + 1].tick
                              : nextLog < std::ssize(logs) ? logs[nextLog].startTick
                                                           : std::numeric_limits<int>::max();
            if (all[k].tick < to && until > from)
                found = found ? std::pair(std::min(found->first, all[k].raw), std::max(found->second, all[k].raw))
                              : std::pair(all[k].raw, all[k].raw);
        }
        return found;
    }

    /// The same, but before the log's first sample that one; none when the log has none.
    [[nodiscard]] std::optional<int> cursorValueAt(const std::string& name, int tick) const
    {
        for (const eModelSample& sample : samples.at(name)) {
            if (sample.log == logAt(tick))
                return sample.tick <= tick ? heldAt(name, tick) : sample.raw;
        }
        return std::nullopt;
    }
};

void declareTestChannels()
{
    declareChannels({{.name = "t.plain", .unit = "rpm"},
                     {.name = "t.tenths", .unit = "bar", .divider = 10},
                     {.name = "gps.latitude", .type = "s32"},
                     {.name = "gps.longitude", .type = "s32"}});
}

/// Two to four logs; a channel is in a log or not, and may begin late, end early and have a gap.
eModel generateLogs(eRandom& random)
{
    declareTestChannels();
    eModel model;
    for (const char* name : kChannels)
        model.samples[name];
    const int logCount = between(random, 2, 4);
    for (int log = 0; log < logCount; ++log) {
        const int length = between(random, 1000, 6000);
        const int start = addTestLog(length, "log" + std::to_string(log) + ".vdxlog");
        model.logs.push_back({start, start + length});
        for (const char* name : kChannels) {
            if (!chance(random, 0.6))
                continue;
            const int hertz = anyOf(random, std::vector{10, 25, 50});
            const int interval = kTicksPerSecond / hertz;
            int offset = chance(random, 0.5) ? 0 : between(random, 1, length / 3);
            for (int part = chance(random, 0.3) ? 2 : 1; part > 0 && offset < length; --part) {
                const int fits = (length - offset) / interval;
                const int count = chance(random, 0.5) ? fits : between(random, 1, std::max(fits / part, 1));
                std::vector<double> values;
                for (int index = 0; index < count; ++index) {
                    const int raw = between(random, -500, 500);
                    values.push_back(theLogMap.channel(testChannelId(name)).rawToPhysical(raw));
                    model.samples[name].push_back({log, start + offset + index * interval, raw});
                }
                fillChannel(name, hertz, values, offset);
                model.edges.insert({start + offset, start + offset + (count - 1) * interval});
                // A gap of less than a second is filled with the last sample, which then holds as it would anyway.
                offset += (count + between(random, 1, 60)) * interval;
            }
        }
    }
    theLogStore.visibleTickCount = theLogStore.tickCount;
    return model;
}

/// Each log's edges and the ticks around each channel's first and last sample in it, and a few at random.
std::set<int> probeTicks(eRandom& random, const eModel& model)
{
    std::set<int> ticks;
    for (const eLogFileSpan& log : model.logs) {
        for (const int tick : {log.startTick, log.startTick + 1, log.endTick - 1, log.endTick, log.endTick + 1000})
            ticks.insert(tick);
        for (int draw = 0; draw < 6; ++draw)
            ticks.insert(between(random, log.startTick, log.endTick - 1));
    }
    for (const int edge : model.edges) {
        for (const int tick : {edge - 1, edge, edge + 1})
            ticks.insert(tick);
    }
    ticks.insert(model.logs.back().endTick + 2 * kLogStartAlignment);
    std::erase_if(ticks, [](int tick) { return tick < 0; });
    return ticks;
}

/// The legend's readout of a graph that shows the channel alone.
eCursorReadout legendAt(const char* name, int tick, std::optional<int> referenceTick = std::nullopt)
{
    eGraph graph;
    graph.addChannel({eChannelRef::fromName(name)});
    return eGraphContent(graph, 115).traces.at(0).readout(tick, referenceTick);
}

wxString valueText(const char* name, std::optional<int> raw)
{
    return raw ? theLogMap.channel(testChannelId(name)).formatRaw(*raw) : wxString();
}

TEST(ReadingsAcrossLogs, EveryPaneReadsWhatTheLogOfTheTickHolds)
{
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        eRandom random(seed);
        const eModel model = generateLogs(random);
        const std::set<int> ticks = probeTicks(random, model);
        int anyOtherTick = 0;
        for (const int tick : ticks) {
            for (const char* name : kChannels) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << name << " at tick " << tick);
                const std::optional<int> held = model.heldAt(name, tick);
                const eChannelRef channel = eChannelRef::fromName(name);

                const eCursorReadout legend = legendAt(name, tick);
                EXPECT_EQ(legend.text, valueText(name, held));
                EXPECT_EQ(legend.y == std::numeric_limits<int>::max(), !held);
                const std::optional<int> reference = model.heldAt(name, anyOtherTick);
                EXPECT_EQ(legendAt(name, tick, anyOtherTick).text.empty(), !held || !reference);

                EXPECT_EQ(rawValueOfChannel(channel.id, tick), held);
                EXPECT_EQ(formatChannelValueAtCursor(channel, tick), held ? valueText(name, held) : "-");

                theLogStore.setCursor(tick);
                const std::optional<int> atCursor = model.cursorValueAt(name, tick);
                if (tick < theLogStore.tickCount) {
                    const std::optional<double> value = theLogStore.valueAtCursor(channelSlot(channel.id));
                    EXPECT_EQ(value.has_value(), atCursor.has_value());
                    if (value && atCursor)
                        EXPECT_DOUBLE_EQ(*value, theLogMap.channel(channel.id).rawToPhysical(*atCursor));
                }
            }
            const std::optional<int> latitude = model.heldAt("gps.latitude", tick);
            const std::optional<int> longitude = model.heldAt("gps.longitude", tick);
            const std::optional<eGpsPoint> position = eGpsReaders().ownAt(tick);
            EXPECT_EQ(position.has_value(), latitude && longitude) << "seed " << seed << " at tick " << tick;
            if (position && latitude && longitude)
                EXPECT_EQ(*position, (eGpsPoint{*latitude, *longitude})) << "seed " << seed << " at tick " << tick;
            anyOtherTick = tick;
        }

        // "Fit Y-Axis" and the search for the lowest and highest value look at the same samples.
        std::vector<std::pair<int, int>> windows;
        for (const eLogFileSpan& log : model.logs)
            windows.emplace_back(log.startTick, log.endTick);
        for (int draw = 0; draw < 8; ++draw) {
            const int from = between(random, 0, theLogStore.tickCount);
            windows.emplace_back(from, between(random, from + 1, theLogStore.tickCount + 1));
        }
        for (const auto& [from, to] : windows) {
            for (const char* name : kChannels) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << name << " from " << from << " to " << to);
                const std::optional<std::pair<int, int>> expected = model.extremesIn(name, from, to);
                const eChannelExtremes found = findChannelExtremes(testChannelId(name), from, to);
                ASSERT_EQ(found.found(), expected.has_value());
                if (expected && expected->first < expected->second)
                    EXPECT_EQ(std::pair(found.minRaw, found.maxRaw), *expected);
            }
        }
    }
}

TEST(ReadingsAcrossLogs, ComparedLapsEachReadTheirOwnLog)
{
    // The first log has both channels, the second only the tenths: a lap of each is compared, either way round.
    declareTestChannels();
    addTestLog(3000);
    fillChannel("t.plain", 25, std::vector<double>(150, 1054));
    fillChannel("t.tenths", 25, std::vector<double>(150, 21.0));
    addTestLaps({0, 3000});
    const int second = addTestLog(3000, "odd.vdxlog");
    fillChannel("t.tenths", 25, std::vector<double>(150, 4.5));
    addTestLaps({0, 3000});
    theLogStore.visibleTickCount = theLogStore.tickCount;
    theLogStore.lapComparisonActive = true;
    theLogStore.xAxisMode = eXAxisMode::Time;

    const struct {
        int baseLap;
        int comparedLap;
        const char* plain[2];  ///< the base lap's and the compared lap's legend text
        const char* tenths[2];
    } cases[] = {{0, 1, {"1054", ""}, {"21.0", "4.5"}}, {1, 0, {"", "1054"}, {"4.5", "21.0"}}};
    for (const auto& expected : cases) {
        theLogStore.baseLap = expected.baseLap;
        theLogStore.comparedLap = expected.comparedLap;
        const eLapComparison comparison = eLapComparison::current();
        for (const int position : {0, 1200, 2999}) {
            SCOPED_TRACE(testing::Message() << "base lap " << expected.baseLap << " at " << position);
            const eCursorTicks ticks = cursorTicksAt(position, true);
            const eLapPass passes[] = {{eLapPassKind::BaseLap, comparison, 0, 1},
                                       {eLapPassKind::ComparedLap, comparison, 0, 1}};
            const std::optional<int> reportTicks[] = {ticks.base, ticks.compared};
            theLogStore.setCursor(position);
            for (int lap = 0; lap < 2; ++lap) {
                ASSERT_EQ(passes[lap].tickAt(position), reportTicks[lap]);
                for (const auto& [name, text] :
                     {std::pair{"t.plain", expected.plain[lap]}, std::pair{"t.tenths", expected.tenths[lap]}}) {
                    const eChannelRef channel = eChannelRef::fromName(name);
                    EXPECT_EQ(legendAt(name, *reportTicks[lap]).text, text) << name;
                    EXPECT_EQ(formatChannelValueAtCursor(channel, reportTicks[lap]), *text ? text : "-") << name;
                    if (lap == 0)
                        EXPECT_EQ(theLogStore.valueAtCursor(channelSlot(channel.id)).has_value(), *text != 0) << name;
                }
            }
        }
    }
    EXPECT_EQ(theLogStore.logStartAt(second + 10), second);
}

}  // namespace

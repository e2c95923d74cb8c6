#include "Engine/Formats/ZorRecords.h"

#include "Support/Logs/ZorLogWriter.h"
#include "Support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

/// No two bytes within 251 of each other are equal, and none is zero.
eBytes patternRecord(int start = 0)
{
    eBytes record(512);
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<std::uint8_t>(1 + (start + i) % 251);
    return record;
}

eZorFrame frameOf(const eBytes& record, std::size_t size)
{
    eZorFrame frame{};
    std::copy_n(record.begin(), size, frame.begin());
    return frame;
}

eZorFrames read(eZorFormat format, const wxString& path)
{
    const auto readRecords = format < eZorFormat::Bgc ? readCompressedZorRecords : readRawZorRecords;
    wxString error;
    const auto frames = readRecords(path, static_cast<eZorModel>(static_cast<int>(format) % 3), error);
    EXPECT_EQ(error, "");
    return frames.value_or(eZorFrames{});
}

eZorFrames read(const eZorLogWriter& log)
{
    return read(log.format, log.save(sandbox().path("log")));
}

TEST(ZorRecords, EveryLayoutGivesItsWholeRecordsAndNoOthers)
{
    const std::pair<eZorLogWriter, std::size_t> cases[] = {
        {{eZorFormat::Zorlog}, 256},
        {{.format = eZorFormat::Zornlog, .magic = 0x20406080, .version = 5}, 308},
        {{.format = eZorFormat::Zornlog, .magic = 0x22446081, .recordCount = 0x7FFFFFFF}, 308},
        {{.format = eZorFormat::Zornlog3, .version = 12}, 500},
        {{.format = eZorFormat::Zornlog3, .version = 99}, 504},
        {{eZorFormat::Bgc}, 256},
        {{.format = eZorFormat::Bgg, .magic = 0x22887351}, 256},
        {{eZorFormat::Bgg}, 292},
        {{.format = eZorFormat::Bg3, .recordSize = 100}, 100},
        {{.format = eZorFormat::Bg3, .recordSize = 65535}, 504},
    };
    for (auto [log, size] : cases) {
        SCOPED_TRACE(log.extension() + std::to_string(size));
        eZorFrames expected;
        for (int i = 0; i < 14; ++i) {
            expected.push_back(frameOf(log.records.emplace_back(patternRecord(i)), size));
            expected.back()[255] |= log.format == eZorFormat::Bgc ? 1 : 0;
        }
        EXPECT_TRUE(read(log) == expected);

        const eBytes whole = log.bytes();
        expected.pop_back();
        EXPECT_TRUE(read(log.format, sandbox().write("cut", std::span(whole).first(whole.size() - 5))) == expected);
    }
    EXPECT_TRUE(sandbox().user.messages.empty());
}

TEST(ZorRecords, TheHeadersCountEndsTheReading)
{
    EXPECT_EQ(read({.records = std::vector<eBytes>(5), .recordCount = 3}).size(), 3u);
    EXPECT_EQ(read({.records = std::vector<eBytes>(5), .recordCount = -1}).size(), 0u);
}

TEST(ZorRecords, OldNovaRecordsMoveIntoThePresentLayout)
{
    const eBytes record = patternRecord();
    for (const auto& [version, size] : {std::pair{0, 256}, {2, 256}, {3, 272}, {4, 308}}) {
        eZorFrame expected = frameOf(record, size - 4);
        std::copy_n(&record[size - 4], 4, &expected[304]);
        expected[205] = 103;
        if (version <= 2) {
            expected[21] = 100;
            expected[22] = 0;
        }
        EXPECT_TRUE(read({eZorFormat::Zornlog, {record}, {}, version}) == eZorFrames{expected}) << version;
    }

    eBytes high(23);
    high[21] = 0xB0;  // 1200
    high[22] = 0x04;
    eBytes low(23);
    low[21] = 54;
    eBytes smoothed;
    for (const eZorFrame& frame : read({eZorFormat::Zornlog, {high, high, high, high, low}, {}, 2}))
        smoothed.push_back(frame[21]);
    EXPECT_EQ(smoothed, (eBytes{100, 150, 175, 187, 98}));
}

TEST(ZorRecords, TheFirstNovaV3VersionGetsTheInsertedField)
{
    eBytes moved = patternRecord();
    moved.erase(moved.begin() + 495, moved.begin() + 499);
    moved.insert(moved.begin() + 39, 4, 0);
    EXPECT_TRUE(read({eZorFormat::Zornlog3, {patternRecord()}, {}, 11}) == eZorFrames{frameOf(moved, 500)});
}

TEST(ZorRecords, AnUnknownBggIsReportedAndReadInBlocks)
{
    const eZorFrames frames = read({eZorFormat::Bgg, std::vector<eBytes>(8, patternRecord()), 0x12345678});
    ASSERT_EQ(frames.size(), 14u);
    EXPECT_TRUE(frames[7] == frameOf(patternRecord(), 292));
    EXPECT_EQ(sandbox().user.messages, std::vector<std::string>{"This BGG file format is not supported !"});
}

}  // namespace

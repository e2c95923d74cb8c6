#include "ProjectFixture.h"

#include "Engine/Base/Gzip.h"
#include "Engine/Base/Xml.h"
#include "Engine/Export/ExportCSV.h"
#include "Engine/Export/ExportConfig.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "Engine/Formats/LoadBudget.h"
#include "Engine/Formats/Packet.h"
#include "Engine/Formats/PacketLogFile.h"
#include "Engine/Graph/GraphTab.h"
#include "Engine/Laps/SideFile.h"
#include "Engine/Laps/TrackFile.h"
#include "Engine/Maths/MathDefinitions.h"
#include "Engine/Maths/MathFile.h"
#include "Engine/Project/ProjectFile.h"
#include "Engine/Project/SafeOverwrite.h"
#include "Platform/Paths.h"
#include "Support/GeneratedBookmarks.h"
#include "Support/GzipForms.h"
#include "Support/Logs/PacketLogWriter.h"
#include "Support/Logs/ZorLogWriter.h"
#include "Support/TestChannels.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <new>
#include <random>

#include <malloc.h>
#include <unistd.h>

#include <wx/filefn.h>

namespace {

/// What C++ code of this program holds, its peak, all that it has been given, and a limit beyond which blocks of a
/// page or more are refused, as a full memory would refuse them first. The small ones that a message needs are still
/// granted.
struct eAllocationMeter {
    std::atomic<std::int64_t> live = 0;
    std::atomic<std::int64_t> peak = 0;
    std::atomic<std::int64_t> total = 0;
    std::atomic<std::int64_t> limit = std::numeric_limits<std::int64_t>::max();
};

eAllocationMeter theMeter;

void* counted(void* block)
{
    if (block) {
        const auto size = static_cast<std::int64_t>(malloc_usable_size(block));
        theMeter.total += size;
        const std::int64_t now = theMeter.live += size;
        std::int64_t peak = theMeter.peak;
        while (now > peak && !theMeter.peak.compare_exchange_weak(peak, now)) {
        }
    }
    return block;
}

void* allocate(std::size_t size, std::size_t alignment)
{
    constexpr std::size_t kSmallBlock = 4096;
    if (size >= kSmallBlock && theMeter.live + static_cast<std::int64_t>(size) > theMeter.limit)
        throw std::bad_alloc();
    void* block = nullptr;
    if (alignment <= alignof(std::max_align_t))
        block = std::malloc(size == 0 ? 1 : size);
    else if (posix_memalign(&block, alignment, size == 0 ? 1 : size) != 0)
        block = nullptr;
    if (!block)
        throw std::bad_alloc();
    return counted(block);
}

void release(void* block)
{
    if (block) {
        theMeter.live -= static_cast<std::int64_t>(malloc_usable_size(block));
        std::free(block);
    }
}

}  // namespace

// Every form of new and delete is replaced, so that each block goes back the way it came.
void* operator new(std::size_t size)
{
    return allocate(size, 0);
}
void* operator new[](std::size_t size)
{
    return allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept
{
    return operator new(size, nothrow);
}
void operator delete(void* block) noexcept
{
    release(block);
}
void operator delete[](void* block) noexcept
{
    release(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    release(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    release(block);
}
void operator delete(void* block, std::align_val_t) noexcept
{
    release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept
{
    release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    release(block);
}

namespace {

using LoadMemory = ProjectFixture;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::int64_t kMegabyte = 1 << 20;

/// A long log is written a block at a time, so that the test holds no more of it than the reader may.
wxString writeLongZorLog(const wxString& path, eZorFormat format, int records)
{
    constexpr std::size_t kRecordSize = 256;
    eBytes record(kRecordSize);
    const auto writeRecords = [&](auto&& write) {
        for (int i = 0; i < records; ++i) {
            for (std::size_t byte = 0; byte < kRecordSize; ++byte)
                record[byte] = static_cast<std::uint8_t>((i / 50 + byte) % 200);
            record[255] = static_cast<std::uint8_t>(i / 1000 % 2);  // the rate changes now and then
            write(record);
        }
    };
    if (format == eZorFormat::Zorlog) {
        eGzipOutput output(path, 1);
        const eZorLogWriter header{.format = format, .recordCount = records};
        output.write(header.bytes());
        writeRecords([&](const eBytes& bytes) { output.write(bytes); });
        EXPECT_TRUE(output.commit());
    } else {
        std::ofstream output(path.utf8_string(), std::ios::binary);
        output.write(std::string(512, '\0').data(), 512);
        writeRecords([&](const eBytes& bytes) {
            output.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        });
    }
    return path;
}

/// What the store holds for its samples and distances.
std::int64_t storedBytes()
{
    return std::int64_t{eLogBuffer::allocatedPages()} * eLogBuffer::kPageBytes +
           static_cast<std::int64_t>(theLogStore.distanceTable.bytes());
}

/// The peak above what was held before.
template <typename Work>
std::int64_t peakOf(Work work)
{
    const std::int64_t before = theMeter.live;
    theMeter.peak = before;
    work();
    return theMeter.peak - before;
}

class eAllocationLimit {
public:
    explicit eAllocationLimit(std::int64_t more) { theMeter.limit = theMeter.live + more; }
    ~eAllocationLimit() { theMeter.limit = std::numeric_limits<std::int64_t>::max(); }
    eAllocationLimit(const eAllocationLimit&) = delete;
    eAllocationLimit& operator=(const eAllocationLimit&) = delete;
};

/// The samples of every channel, to see that a failed load left them as they were, though perhaps in other slots.
std::vector<std::vector<int>> everySample()
{
    std::vector<std::vector<int>> samples;
    for (int slot = 0; slot < kChannelSlotCount; ++slot) {
        const eLogChannelData* data = theLogStore.channelData(slot);
        if (!data || data->bufferCount() == 0)
            continue;
        std::vector<int>& values = samples.emplace_back();
        for (int index = 0; index < data->bufferCount(); ++index) {
            const eLogBuffer& buffer = data->buffer(index);
            values.push_back(buffer.startTick());
            for (int sample = 0; sample < buffer.count(); ++sample)
                values.push_back(buffer.sample(sample));
        }
    }
    std::sort(samples.begin(), samples.end());
    return samples;
}

TEST_F(LoadMemory, FixedRecordLogsAreReadAsAStreamAndTakeLittleBeyondTheirSamples)
{
    constexpr int kRecords = 60000;  // 4 hours at 10 Hz: 15 MB of records, 36 MB of distances
    for (const eZorFormat format : {eZorFormat::Zorlog, eZorFormat::Bgc}) {
        unloadLogs();
        const wxString log =
            writeLongZorLog(path(std::string("long") + eZorLogWriter{format}.extension()), format, kRecords);
        const std::int64_t peak = peakOf([&] { ASSERT_TRUE(openLog(log, eLogUse::Batch)); });
        EXPECT_GE(theLogStore.tickCount, kRecords * 25);
        // The pages lie in slabs of 2 MB, and a gzip stream has its buffers.
        EXPECT_LT(peak, storedBytes() * 5 / 4 + 8 * kMegabyte) << log;
    }
    EXPECT_THAT(takeMessages(), ElementsAre());
}

TEST_F(LoadMemory, APacketLogKeepsOnlyItsSamplesAndIsSavedFromItsFileAgain)
{
    for (const bool gzipped : {true, false}) {
        unloadLogs();
        const wxString log = path(gzipped ? "a.vdxlog" : "plain.vdxlog");
        const std::size_t size =
            writeSimulatedLog(log, {.laps = 5, .gzipped = gzipped, .auxiliaryChannels = true}).plainBytes;
        const std::int64_t before = theMeter.live;
        const std::int64_t peak = peakOf([&] { ASSERT_TRUE(openLog(log, eLogUse::Batch)); });
        EXPECT_LT(peak, storedBytes() * 5 / 4 + 8 * kMegabyte);
        EXPECT_LT(theMeter.live - before, storedBytes() * 21 / 20 + 2 * kMegabyte);
        EXPECT_GT(static_cast<std::int64_t>(size), 6 * kMegabyte);  // well above the allowance

        const wxString saved = path("saved.tracemilllog");
        ASSERT_TRUE(thePacketLogFile.save(saved));
        eBytes original;
        eBytes again;
        ASSERT_EQ(thePacketLogFile.readPackets(log, false, original), "");
        ASSERT_EQ(thePacketLogFile.readPackets(saved, false, again), "");
        EXPECT_TRUE(original == again);

        // The same bytes written again still serve; others do not, and the earlier save stays.
        const std::string content = fileContent(log);
        sandbox().write(toUtf8(wxFileName(log).GetFullName()), content);
        EXPECT_TRUE(thePacketLogFile.save(saved));
        writeSimulatedLog(log, {.laps = 5, .seed = 2, .gzipped = gzipped, .auxiliaryChannels = true});
        wxString why;
        EXPECT_FALSE(thePacketLogFile.save(saved, &why));
        EXPECT_NE(why.Find("has changed or gone since it was loaded"), wxNOT_FOUND) << why;
        eBytes kept;
        ASSERT_EQ(thePacketLogFile.readPackets(saved, false, kept), "");
        EXPECT_TRUE(kept == original);
    }
}

TEST_F(LoadMemory, AGzipFileOfVeryManyMembersIsReadWithoutACopyOfTheBlockAroundEach)
{
    // Most of them empty, as a broken or hostile writer may leave them.
    const eBytes empty = gzipped({});
    const eBytes one = gzipped(asBytes("x"));
    eBytes file;
    std::string data;
    for (int member = 0; member < 300'000; ++member) {
        const eBytes& bytes = member % 3 == 0 ? one : empty;
        file.insert(file.end(), bytes.begin(), bytes.end());
        data.append(member % 3 == 0 ? "x" : "");
    }
    const wxString members = sandbox().write("members.gz", file);
    eBytes read(data.size() + 1);

    const std::int64_t before = theMeter.total;
    {
        eGzipInput input(members);
        read.resize(input.read(read));
        EXPECT_FALSE(input.isDamaged());
    }
    // The blocks read ahead of the inflating and after it, and the checksums of the members to come.
    EXPECT_LT(theMeter.total - before, 2 * std::ssize(file) + 8 * kMegabyte);
    EXPECT_EQ(std::string(read.begin(), read.end()), data);
}

TEST_F(LoadMemory, APacketLogWhoseDictionaryComesLateOrNeverIsNotHeldWhole)
{
    const wxString sound = path("sound.vdxlog");
    writeSimulatedLog(sound, {.laps = 5, .gzipped = false, .auxiliaryChannels = true});
    const std::string content = fileContent(sound);
    constexpr std::size_t kHeaderSize = 128;
    const auto bytes = eByteSpan(reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
    eBytes dictionary;
    eBytes frames;
    for (std::size_t at = kHeaderSize; at + kPacketUnit <= bytes.size();) {
        const ePacket packet(bytes.subspan(at));
        const std::size_t length = packet.announcedLength();
        ASSERT_GT(length, 0U);
        const eByteSpan whole = bytes.subspan(at, length);
        eBytes& into = packet.isDictionary() ? dictionary : frames;
        into.insert(into.end(), whole.begin(), whole.end());
        at += length;
    }
    ASSERT_FALSE(dictionary.empty());
    ASSERT_GT(frames.size(), std::size_t{6 * kMegabyte});  // well above the allowance

    for (const bool withDictionary : {true, false}) {
        unloadLogs();
        const wxString log = path(withDictionary ? "late.vdxlog" : "none.vdxlog");
        {
            eGzipOutput output(log, 1);
            output.write(bytes.first(kHeaderSize));
            for (int copy = 0; copy < 3; ++copy)
                output.write(frames);
            if (withDictionary) {
                output.write(dictionary);
                output.write(frames);
            }
            ASSERT_TRUE(output.commit());
        }
        const std::int64_t peak = peakOf([&] { ASSERT_TRUE(openLog(log, eLogUse::Batch)); });
        // The file is read twice, and each reading has its buffers.
        EXPECT_LT(peak, storedBytes() * 5 / 4 + 16 * kMegabyte) << log;
        // The frames before the dictionary cannot be read, those behind it are.
        EXPECT_EQ(theLogStore.tickCount > 0, withDictionary) << log;
    }
}

TEST_F(LoadMemory, ASideFileOfManyBookmarksTakesLittleBeyondThem)
{
    constexpr int kLogTicks = 3600 * 500;
    unloadLogs();
    addTestLog(kLogTicks);
    eBookmarkGenerator generator(3, kLogTicks, false);
    std::string content = sideFileHead();
    std::vector<eBookmark> expected(20000);
    for (eBookmark& bookmark : expected)
        content += generator.next(bookmark);
    const wxString log = path("run.vdxlog");
    sandbox().write("run.tmdata", content + sideFileTail());
    content = {};

    const eBookmark own{.start = 10, .end = 20, .title = "own"};
    theLogStore.addBookmark(own);
    expected.insert(expected.begin(), own);
    {
        const eAllocationLimit full(kMegabyte);
        EXPECT_FALSE(loadMetadata(log, 0));
    }
    EXPECT_THAT(theLogStore.bookmarks(), ElementsAre(own));
    EXPECT_EQ(std::exchange(sandbox().user.warnings, {}),
              std::vector<std::string>{"Not enough memory to load '" + toUtf8(sideFilePath(log)) + "'."});
    // Saved unchanged, the log leaves the file that could not be read as it is; changed, it keeps that whole beside.
    const std::string written = fileContent(sideFilePath(log));
    ASSERT_TRUE(saveMetadata(log, 0));
    EXPECT_EQ(fileContent(sideFilePath(log)), written);
    EXPECT_THAT(sandbox().user.warnings, ElementsAre());
    theLogStore.addBookmark({.start = 30, .end = 40, .title = "new"});
    ASSERT_TRUE(saveMetadata(log, 0));
    EXPECT_EQ(fileContent(sideFilePath(log) + ".unread"), written);
    // The user was told once, as the log loaded.
    EXPECT_THAT(sandbox().user.warnings, ElementsAre());
    EXPECT_TRUE(wxRenameFile(sideFilePath(log) + ".unread", sideFilePath(log)));
    theLogStore.editBookmarks() = {own};

    const std::int64_t before = theMeter.live;
    const std::int64_t peak = peakOf([&] { ASSERT_TRUE(loadMetadata(log, 0)); });
    // A tree of the document would take four times what its bookmarks take in the store.
    EXPECT_LT(peak, (theMeter.live - before) * 3 / 2);
    EXPECT_TRUE(theLogStore.bookmarks() == expected);
}

/// A log of an hour, and beside "run.vdxlog" a side file of 20,000 generated bookmarks, which are not loaded yet; the
/// file's size.
std::int64_t hourWithManyBookmarks(std::uint32_t seed)
{
    constexpr int kLogTicks = 3600 * 500;
    unloadLogs();
    addTestLog(kLogTicks);
    eBookmarkGenerator generator(seed, kLogTicks, false);
    std::string content = sideFileHead();
    eBookmark bookmark;
    for (int count = 0; count < 20000; ++count)
        content += generator.next(bookmark);
    content += sideFileTail();
    sandbox().write("run.tmdata", content);
    return static_cast<std::int64_t>(content.size());
}

TEST_F(LoadMemory, SavingALogsSideFileChecksItWithoutATreeOfIt)
{
    const wxString log = path("run.vdxlog");
    const std::int64_t size = hourWithManyBookmarks(5);
    {
        const eAllocationLimit full(kMegabyte);
        EXPECT_FALSE(loadMetadata(log, 0));
    }
    const std::string written = fileContent(sideFilePath(log));
    sandbox().user.warnings.clear();
    theLogStore.addBookmark({.start = 30, .end = 40, .title = "new"});

    // Saving the project's logs needs room for the file's bytes, not for a tree of them, which would take about
    // sixteen times as much.
    const std::int64_t peak = peakOf([] { EXPECT_TRUE(saveSideFiles()); });
    EXPECT_LT(peak, 4 * size);
    EXPECT_EQ(fileContent(sideFilePath(log) + ".unread"), written);
    EXPECT_THAT(fileContent(sideFilePath(log)), HasSubstr(R"(title="new")"));
    EXPECT_THAT(sandbox().user.warnings, ElementsAre());
    EXPECT_THAT(sandbox().user.messages, ElementsAre());
}

TEST_F(LoadMemory, ASideFileOfManyBookmarksIsComparedAndWrittenAPieceAtATime)
{
    const wxString log = path("run.vdxlog");
    hourWithManyBookmarks(7);
    ASSERT_TRUE(loadMetadata(log, 0));
    ASSERT_TRUE(saveMetadata(log, 0));
    const std::string written = fileContent(sideFilePath(log));
    ASSERT_GT(written.size(), 2 * kMegabyte);

    // Unchanged, the file is only read; changed, it is written anew. A tree of it would take sixteen times its size.
    EXPECT_LT(peakOf([&] { EXPECT_TRUE(saveMetadata(log, 0)); }), kMegabyte);
    EXPECT_EQ(fileContent(sideFilePath(log)), written);
    theLogStore.addBookmark({.start = 10, .end = 20, .title = "own"});
    EXPECT_LT(peakOf([&] { EXPECT_TRUE(saveMetadata(log, 0)); }), kMegabyte);
    EXPECT_THAT(fileContent(sideFilePath(log)),
                HasSubstr("<bookmark start=\"10\" end=\"20\" severity=\"0\" title=\"own\""));
    EXPECT_THAT(sandbox().user.messages, ElementsAre());
}

TEST_F(LoadMemory, ALongTitleIsHeldOnceInTheStoreAndNotCopiedToBeReadOrSaved)
{
    unloadLogs();
    addTestLog(3600 * 500);
    const wxString log = path("run.vdxlog");
    constexpr std::size_t kTitle = 8 << 20;
    constexpr std::size_t kText = 4 << 20;
    sandbox().write("run.tmdata", sideFileHead() + "<bookmark start=\"1\" end=\"2\" title=\"" +
                                      std::string(kTitle, 't') + "\">" + std::string(kText, 'x') + "</bookmark>" +
                                      sideFileTail());

    // The texts' bytes as read and then four bytes a character in the store; once more in the store, as a copy of
    // the text decoded elsewhere was, would be nine times them.
    constexpr auto kTexts = static_cast<std::int64_t>(kTitle + kText);
    const std::int64_t reading = peakOf([&] { ASSERT_TRUE(loadMetadata(log, 0)); });
    EXPECT_LT(reading, 6 * kTexts);
    ASSERT_EQ(theLogStore.bookmarks().size(), 1U);
    EXPECT_EQ(theLogStore.bookmarks()[0].title.length(), kTitle);
    EXPECT_EQ(theLogStore.bookmarks()[0].text.length(), kText);

    // Bookmarks added move the long one rather than copy it, and a save writes it as it goes, to a file that is known
    // to be readable since it was read.
    const std::int64_t peak = peakOf([&] {
        for (int start = 10; start < 20; ++start)
            theLogStore.addBookmark({.start = start, .end = start + 1, .title = "short"});
        EXPECT_TRUE(saveSideFile(0));
    });
    EXPECT_LT(peak, kMegabyte);
    theLogStore.editBookmarks().clear();
    ASSERT_TRUE(loadMetadata(log, 0));
    EXPECT_EQ(theLogStore.bookmarks().size(), 11U);
    EXPECT_EQ(theLogStore.bookmarks()[0].title.length(), kTitle);
}

TEST_F(LoadMemory, ASideFileOfTooManyEntriesIsRefusedBeforeThemAndKept)
{
    unloadLogs();
    addTestLog(3600 * 500);
    const wxString log = path("run.vdxlog");
    // A bookmark of four bytes takes a hundred times that in the store; a lap or an excluded lap less, but as many.
    std::string entries;
    for (int entry = 0; entry <= 1'000'000; ++entry)
        entries += "<b/>";
    const std::string head = R"(<?xml version="1.0"?><metadata version="1">)";
    for (const std::string& content :
         {head + "<bookmarks>" + entries + R"(</bookmarks><logSplit lapSource="0"/></metadata>)",
          head + R"(<bookmarks/><logSplit lapSource="1">)" + entries + "</logSplit></metadata>",
          head + R"(<bookmarks/><logSplit lapSource="0"/><excludedLaps>)" + entries + "</excludedLaps></metadata>"}) {
        SCOPED_TRACE(content.substr(head.size(), 60));
        sandbox().write("run.tmdata", content);
        EXPECT_LT(peakOf([&] { EXPECT_FALSE(loadMetadata(log, 0)); }), 64 * kMegabyte);
        EXPECT_THAT(theLogStore.bookmarks(), ElementsAre());
        EXPECT_EQ(theLogStore.lapCount(), 0);
        EXPECT_TRUE(fileContent(sideFilePath(log) + ".unread") == content);
        EXPECT_EQ(std::exchange(sandbox().user.warnings, {}).size(), 1U);
        ASSERT_TRUE(wxRemoveFile(sideFilePath(log) + ".unread"));
    }
}

TEST_F(LoadMemory, AnXmlTreeIsRefusedOnceItWouldOutgrowItsBudget)
{
    // Four bytes of a document become a node of over a hundred.
    std::string text = "<a>";
    for (int element = 0; element < 2'000'000; ++element)
        text += "<b/>";
    text += "</a>";
    const wxString file = sandbox().write("many.xml", text);
    const auto budget = static_cast<std::int64_t>(treeBudget(text.size()));
    EXPECT_LT(peakOf([&] { EXPECT_FALSE(loadXmlFile(file)); }), budget + kMegabyte);
    EXPECT_LT(peakOf([&] { EXPECT_FALSE(parseXml(asBytes(text))); }), budget + kMegabyte);

    const std::string fewer = "<a>" + std::string(text.substr(3, 100'000 * 4)) + "</a>";
    EXPECT_EQ(xmlChildren(parseXml(asBytes(fewer)).get()).size(), 100'000U);

    // Memory that runs out refuses the document, as one that is too large, and ends nothing else.
    const wxString longValue = sandbox().write("long.xml", "<a b=\"" + std::string(8 << 20, 'x') + "\"/>");
    const eAllocationLimit full(kMegabyte);
    EXPECT_FALSE(loadXmlFile(longValue));
}

namespace {

/// A file of one kind at the largest that a user's could plausibly grow, made by the program's own writer, and
/// whether its own reader takes it.
struct eLargestOwnFile {
    std::string kind;
    std::string xml;
    std::function<bool()> isRead;
};

std::string name(const char* prefix, int number)
{
    return prefix + std::to_string(number);
}

eLargestOwnFile largestMathsFile()
{
    // Every slot for a channel and an alias filled, formulas of a page, and thousands of constants and reports.
    eMathDefinitions definitions;
    for (int i = 0; i < kMaxMathChannels; ++i) {
        std::string formula;
        while (formula.size() < 2000)
            formula += "(ecu.rpm * " + std::to_string(i) + " + @SPEED) / 2 + ";
        definitions.channels.push_back({.name = name("channel", i),
                                        .expression = formula + "1",
                                        .description = "What the engine makes of it, lap by lap",
                                        .unit = "km/h"});
    }
    for (int i = 0; i < kMaxAliases; ++i)
        definitions.aliases.push_back(
            {.name = name("@ALIAS", i),
             .channels = {"ecu.speed", "vssSpeed", "gps.speed", "sensors.speed", "can.speed"}});
    for (int i = 0; i < 5000; ++i)
        definitions.constants.push_back({.name = name("constant", i), .value = i * 0.25, .unit = "bar"});
    for (int i = 0; i < 200; ++i) {
        eGroupDefinition& group = definitions.groups.emplace_back();
        group.name = name("group", i);
        for (int member = 0; member < 50; ++member)
            group.members.push_back({.kind = eMathKind::Channel, .name = name("channel", member)});
    }
    for (int i = 0; i < 5000; ++i) {
        eReport& report = definitions.reports.emplace_back();
        report.name = name("Oil pressure low ", i);
        for (eReportCondition& condition : report.conditions)
            condition = {.channel = "ecu.oilPressure", .value = 1.5};
    }
    const wxString file = sandbox().write("largest.tmmath", "");
    EXPECT_TRUE(saveXmlFile(*definitionsToXml(definitions), file));
    return {"maths", fileContent(file), [file] { return readMathFile(file).has_value(); }};
}

eLargestOwnFile largestProject()
{
    // Ten years of a team's logs, and a video for every fourth.
    eProjectContents contents{.type = eProjectType::Circuit};
    for (int i = 0; i < 20'000; ++i) {
        contents.logs.push_back(sandbox().path(name("2026-06-14 Spa/Endurance race/car 12/run ", i) + ".vdxlog"));
        if (i % 4 == 0)
            contents.videos.push_back(
                {.path = sandbox().path(name("Videos/onboard ", i) + ".mp4"), .offset = i * 1000});
    }
    const wxString file = sandbox().write("largest.tmproject", "");
    EXPECT_TRUE(saveXmlFile(*projectToXml(contents, sandbox().path("")), file));
    return {"project", fileContent(file),
            [file] { return projectFromXml(loadXmlFile(file).get(), wxPathOnly(file)).has_value(); }};
}

eLargestOwnFile largestExportConfig()
{
    eExportConfig config{.mathFilePath = sandbox().path("export.tmmath")};
    for (int i = 0; i < kFirstCameraSlot; ++i)
        config.channels.push_back(name("ecu.channel", i));
    const wxString file = sandbox().path("largest.tmexport");
    EXPECT_TRUE(writeExportConfig(config, file));
    return {"export", fileContent(file), [file] { return readExportConfig(file).has_value(); }};
}

eLargestOwnFile largestTrack()
{
    // A rally stage of a hundred kilometres, a point every half metre, and a segment every fifty points.
    constexpr int kPoints = 200'000;
    std::vector<eTrackPoint> points;
    for (int i = 0; i < kPoints; ++i)
        points.push_back({.longitude = 100'000'000.0 + i * 37, .latitude = 500'000'000.0 + (i % 997) * 53});
    std::vector<eTrackSegment> segments;
    for (int last = 50; last < kPoints; last += 50)
        segments.push_back({.lastPoint = last, .type = static_cast<eSegmentType>(last % 3)});
    segments.back().lastPoint = kPoints - 1;
    std::optional<eTrackShape> shape =
        eTrackShape::make(std::move(points), segments, {static_cast<int>(segments.size()) - 1});
    EXPECT_TRUE(shape);
    eReferenceTrack track;
    track.setShape(std::move(*shape));
    const wxString file = sandbox().path("largest.tmtrack");
    EXPECT_TRUE(writeTrackFile(track, file));
    eGzipInput input(file);
    std::string xml(64 << 20, '\0');
    xml.resize(input.read(std::span(reinterpret_cast<std::uint8_t*>(xml.data()), xml.size())));
    return {"track", xml, [file] { return readTrackFile(file).has_value(); }};
}

eLargestOwnFile largestChannelSettings()
{
    // The file keeps the settings of every device's channels that were ever loaded: eight devices of 2500.
    for (int device = 0; device < 8; ++device) {
        std::vector<eTestChannel> channels;
        for (int i = 0; i < 2500; ++i)
            channels.push_back({.name = name("device", device) + name(".channel", i)});
        declareChannels(channels);
        saveLogChannelsConfig();
    }
    const wxString file = logChannelsConfigPath();
    return {"channel settings", fileContent(file), [file] { return loadXmlFile(file) != nullptr; }};
}

eLargestOwnFile largestCircuitList()
{
    // Written by hand in the program's data, one line a circuit: every circuit of a continent.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tracks>\n";
    for (int i = 0; i < 20'000; ++i)
        xml += "  <track name=\"Circuit " + std::to_string(i) + "\" image=\"Circuit" + std::to_string(i) +
               ".png\" west=\"9.99\" south=\"49.99\" east=\"10.02\" north=\"50.01\"/>\n";
    xml += "</tracks>\n";
    const wxString file = sandbox().write("Tracks.xml", xml);
    return {"circuit list", xml, [file] { return loadXmlFile(file) != nullptr; }};
}

}  // namespace

TEST_F(LoadMemory, TheProgramsOwnFilesAtTheirLargestAreReadAsTreesWellWithinTheirBudget)
{
    for (const auto& make : {largestMathsFile, largestProject, largestExportConfig, largestTrack,
                             largestChannelSettings, largestCircuitList}) {
        const eLargestOwnFile file = make();
        const std::int64_t tree = peakOf([&] { EXPECT_TRUE(parseXml(asBytes(file.xml))); });
        // Their trees take up to fourteen times them: half the budget leaves room for one larger still.
        const auto budget = static_cast<std::int64_t>(treeBudget(file.xml.size()));
        EXPECT_LT(tree, budget / 2) << file.kind << " of " << file.xml.size() << " bytes";
        EXPECT_TRUE(file.isRead()) << file.kind;
    }
}

TEST_F(LoadMemory, ChannelSettingsOfManyDevicesAreSavedAsTheyAreMadeWithoutASecondTree)
{
    // The settings of other devices' channels, which the file keeps for their next log, and colours of as many.
    constexpr int kKept = 40'000;
    std::string content = R"(<?xml version="1.0" encoding="UTF-8"?>
<LogChannelsConfiuguration version="2.0"><channelsConfig>)";
    for (int i = 0; i < kKept; ++i)
        content += "<channel id=\"other" + std::to_string(i) + R"(.x" redline="1.00" alarm="2.00" alarmEnabled="1"/>)";
    content += "</channelsConfig><coloursConfig>";
    for (int i = 0; i < kKept; ++i)
        content += R"(<channelColour id="ecu.x" colour="3"/>)";
    content += "</coloursConfig></LogChannelsConfiuguration>";
    ASSERT_TRUE(ensureFolder(userPath()));
    std::ofstream(toUtf8(logChannelsConfigPath()), std::ios::binary) << content;
    declareChannels({{.name = "ecu.rpm"}});

    const std::int64_t tree = peakOf([&] { ASSERT_TRUE(loadXmlFile(logChannelsConfigPath())); });
    loadLogChannelsConfig();
    // The file's tree is read again to keep what it holds; a tree of the new file, and its copy as it was turned into
    // bytes, took twice as much again, and time in the square of the entries.
    EXPECT_LT(peakOf([] { saveLogChannelsConfig(); }), tree * 5 / 4);
    const std::string saved = fileContent(logChannelsConfigPath());
    std::size_t kept = 0;
    for (std::size_t at = 0; (at = saved.find("<channel id=\"other", at)) != std::string::npos; ++at)
        ++kept;
    EXPECT_EQ(kept, std::size_t{kKept});
    EXPECT_NE(saved.find(R"(<channel id="ecu.rpm")"), std::string::npos);
    EXPECT_THAT(takeMessages(), ElementsAre());
}

TEST_F(LoadMemory, AHostileFileInThePlaceOfEachKindIsToldAsADamagedOneOfItAndLeftAsItWas)
{
    // Millions of empty elements, whose tree would take forty times the file, under the root of each kind.
    std::string elements;
    for (int element = 0; element < 2'000'000; ++element)
        elements += "<b/>";
    struct eCase {
        std::string name;
        std::string root;
        std::function<bool(const wxString&)> read;
        std::string message;  ///< with the path in place of %s
    };
    const eCase cases[] = {
        {"hostile.tmmath", R"(math version="1")", [](const wxString& file) { return readMathFile(file).has_value(); },
         "File '%s' is damaged or is not a maths file."},
        {"hostile.tmproject", R"(project version="1")",
         [](const wxString& file) { return theProjectManager.loadProject(file); },
         "File '%s' is damaged or is not a project file."},
        {"hostile.tmexport", "export",
         [](const wxString& file) {
             const bool read = readExportConfig(file).has_value();
             if (!read)
                 showExportConfigError(file);
             return read;
         },
         "Export configuration '%s' could not be loaded."},
    };
    for (const eCase& each : cases) {
        SCOPED_TRACE(each.name);
        const std::string content =
            "<" + each.root + ">" + elements + "</" + each.root.substr(0, each.root.find(' ')) + ">";
        const wxString file = sandbox().write(each.name, content);
        const auto budget = static_cast<std::int64_t>(treeBudget(content.size()));
        EXPECT_LT(peakOf([&] { EXPECT_FALSE(each.read(file)); }), budget + kMegabyte);
        std::string message = each.message;
        message.replace(message.find("%s"), 2, toUtf8(file));
        EXPECT_THAT(takeMessages(), ElementsAre(message));
        EXPECT_TRUE(fileContent(file) == content);
    }
}

TEST_F(LoadMemory, FramesWhoseNumbersJumpTakeMemoryForTheFramesAndNotForTheTimeTheyClaim)
{
    // Each frame's number may claim up to 23 frames lost before it, or repeat the last one's, which lays it over
    // that frame and opens a buffer for every channel.
    const eDeviceSpec device = deviceWith({{"ECU", "ecu.", {{"rpm"}, {"speed", eSpecType::U16, "km/h", 10}}}});
    const std::vector<eSignal> signals{{"ecu.rpm", [](int tick) { return tick % 7000; }, 500},
                                       {"ecu.speed", [](int tick) { return tick % 3000 / 10.0; }}};
    enum class eJumps { Ahead, Repeated, Either, Rarely };
    for (std::uint32_t seed = 0; seed < 8; ++seed) {
        const auto jumps = static_cast<eJumps>(seed % 4);
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto between = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
        ePacketLogWriter writer(device, signals);
        for (int frame = 0; frame < 12000; ++frame) {
            const bool isAhead = jumps == eJumps::Ahead || (jumps == eJumps::Either && between(0, 1) == 0);
            if (jumps == eJumps::Rarely)
                writer.loseFrames(between(0, 99) < 3 ? between(-1, 23) : 0);
            else
                writer.loseFrames(isAhead ? between(12, 23) : -1);
            writer.addFrames(1);
        }
        unloadLogs();
        const wxString log = writer.save(path("jumpy.vdxlog"));
        const auto size = static_cast<std::int64_t>(writer.bytes().size());
        ASSERT_TRUE(openLog(log, eLogUse::Batch));

        const std::vector<std::string> warnings = std::exchange(sandbox().user.warnings, {});
        if (jumps == eJumps::Rarely) {
            EXPECT_THAT(warnings, ElementsAre());
            EXPECT_EQ(theLogStore.tickCount, writer.tick());
            continue;
        }
        EXPECT_THAT(warnings, ElementsAre(toUtf8(formatText(eLoadBudget::kWarning, log))));
        // Each buffer begins with a page, so that repeated frames take what the first pages of every channel that a
        // device may have take; ahead, the frames' own samples.
        EXPECT_LT(storedBytes(), jumps == eJumps::Ahead ? 16 * size + 4 * kMegabyte : 48 * kMegabyte);
        EXPECT_LT(theLogStore.tickCount, 20 * 60 * kTicksPerSecond);
    }
}

TEST_F(LoadMemory, AFileOfZerosIsALogOfTwoDaysAtMost)
{
    // A file of zeros is a sound ZOR Lite log, so that only its length can bound it. This one is sparse.
    const wxString zeros = path("zeros.bgc");
    std::ofstream(zeros.utf8_string()).close();
    ASSERT_EQ(truncate(zeros.utf8_string().c_str(), std::int64_t{4} << 30), 0);

    ASSERT_TRUE(openLog(zeros, eLogUse::Batch));
    EXPECT_LE(theLogStore.tickCount, eLoadBudget::kLongestLog + 2000 * 25);
    EXPECT_GT(theLogStore.tickCount, eLoadBudget::kLongestLog);
    EXPECT_LT(storedBytes(), std::int64_t{1} << 30);
    EXPECT_EQ(sandbox().user.warnings,
              std::vector<std::string>{"The log '" + toUtf8(zeros) +
                                       "' is damaged or too long, and only its beginning was loaded."});
}

TEST_F(LoadMemory, ALoadThatRunsOutOfMemoryEndsAndKeepsTheLogsBefore)
{
    const wxString longLite = writeLongZorLog(path("long.zorlog"), eZorFormat::Zorlog, 60000);
    const wxString longPackets = path("long.vdxlog");
    writeSimulatedLog(longPackets, {.laps = 12, .auxiliaryChannels = true});

    const struct {
        wxString sound;
        wxString tooLong;
    } cases[] = {
        {exampleZorLog(eZorFormat::Zorlog).save(path("sound")), longLite},
        {writeLog("sound.vdxlog"), longPackets},
    };
    for (const auto& [sound, tooLong] : cases) {
        for (const bool withEarlierLog : {false, true}) {
            SCOPED_TRACE(toUtf8(tooLong) + (withEarlierLog ? " after another" : " alone"));
            unloadLogs();
            if (withEarlierLog)
                ASSERT_TRUE(openLog(sound));
            const auto samples = everySample();
            const int ticks = theLogStore.tickCount;
            const int laps = theLogStore.lapCount();
            const int pages = eLogBuffer::allocatedPages();
            const std::int64_t before = theMeter.live;
            {
                const eAllocationLimit full(8 * kMegabyte);
                EXPECT_EQ(openLog(tooLong).error, formatText("Not enough memory to load '%s'.", tooLong));
            }
            EXPECT_EQ(theLogStore.fileCount(), withEarlierLog ? 1 : 0);
            EXPECT_EQ(theLogStore.tickCount, ticks);
            EXPECT_EQ(theLogStore.lapCount(), laps);
            EXPECT_TRUE(everySample() == samples);
            // Freed pages may stay in their slabs, to be used again, and the registry keeps the log's channels.
            EXPECT_EQ(eLogBuffer::allocatedPages(), pages);
            const std::int64_t left = theMeter.live - before;

            const std::int64_t stored = storedBytes();
            ASSERT_TRUE(openLog(tooLong));
            EXPECT_EQ(theLogStore.fileCount(), withEarlierLog ? 2 : 1);
            EXPECT_LT(left, (storedBytes() - stored) / 2);
        }
    }
    takeMessages();
}

TEST_F(LoadMemory, ARecomputationOrAnExportThatRunsOutOfMemoryStopsWithAMessage)
{
    ASSERT_TRUE(openLog(writeLog("a.vdxlog", 12)));
    const wxString csv = sandbox().write("a.csv", "earlier");
    int fast = 0;
    {
        // More than a slab's free pages.
        const eAllocationLimit full(256 * 1024);
        fast = defineChannel("fast", "'ecu.speed' * 2", 500);
        EXPECT_EQ(theLogStore.channelData(fast), nullptr);
        EXPECT_EQ(sandbox().user.warnings,
                  std::vector<std::string>{"Not enough memory to compute the math channel 'fast'."});

        eExportCSV writer(",", ".");
        writer.allChannels = true;
        EXPECT_FALSE(writer.exportAndReport(csv, eGraphTab(), 0, theLogStore.tickCount));
        EXPECT_THAT(takeMessages(), ElementsAre(formatText("Not enough memory to export '%s'.", csv)));
    }
    EXPECT_EQ(fileContent(csv), "earlier");
    std::vector<wxString> exports;
    for (const wxString& name : listFiles(path("")))
        if (name.Contains("csv"))
            exports.push_back(name);
    EXPECT_EQ(exports, std::vector<wxString>{"a.csv"});

    theMathManager.recomputeAll();
    EXPECT_TRUE(theLogStore.channelData(fast));
}

/// What the process holds in memory, or 0 where the sanitizers keep freed memory for themselves.
std::int64_t residentBytes()
{
#if __has_feature(address_sanitizer)
    return 0;
#else
    std::ifstream status("/proc/self/statm");
    std::int64_t size = 0;
    std::int64_t resident = 0;
    status >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
#endif
}

TEST_F(LoadMemory, ClearingGivesTheMemoryOfTheLogsBack)
{
    const wxString log = path("a.vdxlog");
    writeSimulatedLog(log, {.laps = 6, .gzipped = true, .auxiliaryChannels = true});
    for (int cycle = 0; cycle < 3; ++cycle) {
        const std::int64_t live = theMeter.live;
        const std::int64_t resident = residentBytes();
        for (int copy = 0; copy < 6; ++copy) {
            const wxString another = path("copy" + std::to_string(copy) + ".vdxlog");
            ASSERT_TRUE(wxCopyFile(log, another));
            ASSERT_TRUE(openLog(another));
        }
        EXPECT_GT(theMeter.live - live, 40 * kMegabyte);
        ASSERT_TRUE(theProjectManager.clearLogs());
        EXPECT_LT(theMeter.live - live, kMegabyte) << cycle;
        EXPECT_LT(residentBytes() - resident, 50 * kMegabyte) << cycle;
        EXPECT_EQ(eLogBuffer::allocatedPages(), 0);
    }
}

}  // namespace

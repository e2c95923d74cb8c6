#include "Engine/Base/Files.h"
#include "Engine/Base/Gzip.h"
#include "Engine/Base/OutputFile.h"
#include "Engine/Base/Text.h"
#include "Platform/Paths.h"
#include "Support/Engine/FileSizeLimit.h"
#include "Support/GzipForms.h"
#include "Support/Sandbox.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <random>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(Files, AWriteThatFailsLeavesTheOldFileAndNothingElse)
{
    const wxString path = sandbox().write("run/log é.bin", "old");
    {
        const eFileSizeLimit fullDisk(10);
        // What a kill while the box is shown would leave.
        sandbox().user.whileShown = [&] {
            EXPECT_THAT(listFiles(sandbox().path("run")), ElementsAre(L"log \u00E9.bin"));
        };
        EXPECT_FALSE(writeWholeFile(path, eBytes(100)));  // small enough to fail only at the flush
        sandbox().user.whileShown = nullptr;
    }
    EXPECT_THAT(sandbox().user.messages, ElementsAre("File '" + toUtf8(path) + "' could not be saved."));
    EXPECT_EQ(fileContent(path), "old");
    EXPECT_THAT(listFiles(sandbox().path("run")), ElementsAre(L"log \u00E9.bin"));
}

TEST(Files, ASaveOfWhatTheFileHoldsWritesNothingSoCannotFail)
{
    namespace fs = std::filesystem;
    const wxString path = sandbox().write("same.xml", "held");
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(toUtf8(path), longAgo);
    {
        const eFileSizeLimit noRoom(0);
        EXPECT_TRUE(tryWriteWholeFile(path, asBytes("held")));
        for (const char* other : {"Held", "hel", "held!"})
            EXPECT_FALSE(tryWriteWholeFile(path, asBytes(other))) << other;
    }
    EXPECT_EQ(fs::last_write_time(toUtf8(path)), longAgo);
    EXPECT_EQ(fileContent(path), "held");
    EXPECT_THAT(listFiles(sandbox().path()), ElementsAre("same.xml"));
}

TEST(Files, ReplacingKeepsLinksAndPermissions)
{
    namespace fs = std::filesystem;
    const fs::path target = toUtf8(sandbox().write("target", "old"));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(target, toUtf8(sandbox().path("link")));

    EXPECT_TRUE(writeWholeFile(sandbox().path("link"), asBytes("new")));
    EXPECT_EQ(fileContent(sandbox().path("target")), "new");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // A link to a file that is not there yet, as on a card that is out: the file is made where the link points, or
    // the save fails, but the link stays.
    ensureFolder(sandbox().path("card"));
    fs::create_symlink("card/later", toUtf8(sandbox().path("to later")));
    fs::create_symlink(toUtf8(sandbox().path("to later")), toUtf8(sandbox().path("to link")));
    fs::create_symlink(toUtf8(sandbox().path("out/gone")), toUtf8(sandbox().path("to gone")));
    EXPECT_TRUE(writeWholeFile(sandbox().path("to link"), asBytes("made")));
    EXPECT_EQ(fileContent(sandbox().path("card/later")), "made");
    EXPECT_FALSE(writeWholeFile(sandbox().path("to gone"), asBytes("lost")));
    for (const char* link : {"to later", "to link", "to gone"})
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(toUtf8(sandbox().path(link))))) << link;
    EXPECT_THAT(sandbox().user.messages, ElementsAre(testing::HasSubstr("to gone' could not be created.")));
}

namespace {

/// A child process that has run `work`, told the parent so, and waits to be killed.
pid_t childThatWaitsAfter(const std::function<void()>& work)
{
    std::array<int, 2> pipe{};
    if (::pipe(pipe.data()) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        work();
        const char ready = 1;
        (void)!write(pipe[1], &ready, 1);
        for (;;)
            pause();
    }
    char ready = 0;
    (void)!read(pipe[0], &ready, 1);
    close(pipe[0]);
    close(pipe[1]);
    return child;
}

void killChild(pid_t child)
{
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

std::string temporaryName(pid_t pid, int attempt)
{
    return ".tracemill-" + std::to_string(pid) + "-" + std::to_string(attempt) + ".tmp";
}

}  // namespace

TEST(Files, TheTemporaryFileOfASaveKilledHalfWayGoesAtTheNextSave)
{
    const wxString target = sandbox().write("run/target.bin", "old");
    const pid_t killed = childThatWaitsAfter([&target] {
        // Killed while it writes: the file is never closed.
        auto* file = new eOutputFile(target);
        file->write(eBytes(1 << 20));
    });
    ASSERT_GT(killed, 0);
    killChild(killed);

    const pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    waitpid(dead, nullptr, 0);
    const pid_t alive = childThatWaitsAfter([] {});
    const std::string halfWritten = temporaryName(killed, 0);
    EXPECT_EQ(fileContent(sandbox().path("run/" + halfWritten)).size(), std::size_t{1} << 20);
    // Another machine's or container's process may seem gone by its id, but it holds the lock of its file.
    const std::string locked = temporaryName(dead, 2);
    const int lock = open(toUtf8(sandbox().write("run/" + locked, "locked")).c_str(), O_RDONLY);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    const std::vector<std::string> kept{temporaryName(alive, 0), temporaryName(getpid(), 5), ".tracemill-x.tmp",
                                        "a.tmp"};
    for (const std::string& name : kept)
        sandbox().write("run/" + name, "kept");
    sandbox().write("run/" + temporaryName(dead, 1), "abandoned");

    ASSERT_TRUE(writeWholeFile(sandbox().path("run/other.bin"), asBytes("new")));
    std::vector<wxString> expected{L"other.bin", L"target.bin", fromUtf8(locked)};
    for (const std::string& name : kept)
        expected.push_back(fromUtf8(name));
    EXPECT_THAT(listFiles(sandbox().path("run")), testing::UnorderedElementsAreArray(expected));
    EXPECT_EQ(fileContent(target), "old");

    close(lock);
    killChild(alive);
    removeAbandonedTemporaryFiles(sandbox().path("run"));
    EXPECT_THAT(listFiles(sandbox().path("run")),
                ElementsAre(temporaryName(getpid(), 5), ".tracemill-x.tmp", "a.tmp", "other.bin", "target.bin"));
}

TEST(Files, AKilledBatchIsFinishedFromItsListOfRenamesWhereItLeadsNowhereElse)
{
    const pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    waitpid(dead, nullptr, 0);
    const auto listOf = [dead](const std::vector<std::pair<std::string, std::string>>& steps) {
        std::string list;
        for (const auto& [temporary, target] : steps)
            list += temporary + '\0' + target + '\0';
        sandbox().write("batch/.tracemill-" + std::to_string(dead) + "-renames.tmp", list);
    };
    sandbox().write("batch/a", "old a");
    sandbox().write("batch/gone", "old");
    sandbox().write("batch/" + temporaryName(dead, 1), "new b");
    // The rename of "a" was done before the kill: its temporary file has gone.
    listOf({{temporaryName(dead, 0), "a"}, {"", "gone"}, {temporaryName(dead, 1), "b"}});
    removeAbandonedTemporaryFiles(sandbox().path("batch"));
    EXPECT_THAT(listFiles(sandbox().path("batch")), ElementsAre("a", "b"));
    EXPECT_EQ(fileContent(sandbox().path("batch/b")), "new b");

    // A list that leads out of its folder, names another process's file or is cut is not followed at all.
    const std::vector<std::vector<std::pair<std::string, std::string>>> refused{
        {{temporaryName(dead, 2), "b"}, {temporaryName(dead, 3), "../outside"}},
        {{temporaryName(dead, 2), "b"}, {temporaryName(getpid(), 3), "c"}},
        {{temporaryName(dead, 2), "b"}, {"", ".."}}};
    for (const auto& steps : refused) {
        sandbox().write("batch/" + temporaryName(dead, 2), "new");
        sandbox().write("batch/" + temporaryName(dead, 3), "new");
        listOf(steps);
        removeAbandonedTemporaryFiles(sandbox().path("batch"));
        EXPECT_THAT(listFiles(sandbox().path("batch")), ElementsAre("a", "b"));
        EXPECT_EQ(fileContent(sandbox().path("batch/b")), "new b");
        EXPECT_FALSE(wxFileExists(sandbox().path("outside")));
    }
    sandbox().write("batch/" + temporaryName(dead, 2), "new");
    const std::string cut = temporaryName(dead, 2) + '\0' + "b";
    sandbox().write("batch/.tracemill-" + std::to_string(dead) + "-renames.tmp", cut);
    removeAbandonedTemporaryFiles(sandbox().path("batch"));
    EXPECT_EQ(fileContent(sandbox().path("batch/b")), "new b");
    EXPECT_THAT(listFiles(sandbox().path("batch")), ElementsAre("a", "b"));
}

TEST(Files, MissingAndOversizedFilesAreReported)
{
    const std::string missing = toUtf8(sandbox().path("none/a.bin"));
    const std::string big = toUtf8(sandbox().write("big", "12345"));
    std::array<std::uint8_t, 4> buffer{};

    EXPECT_TRUE(readWholeFile(missing).empty());
    EXPECT_FALSE(writeWholeFile(missing, {}));
    EXPECT_EQ(readWholeFile(big, buffer), -1);
    EXPECT_FALSE(tryReadWholeFile(sandbox().path()));

    EXPECT_THAT(sandbox().user.warnings, ElementsAre("File '" + missing + "' could not be opened."));
    EXPECT_THAT(sandbox().user.messages, ElementsAre("File '" + missing + "' could not be created.",
                                                     "File '" + big + "' too big (size: 5, max: 4)."));
}

TEST(Files, OnlyTheFileNameHasAnExtension)
{
    EXPECT_EQ(replaceExtension("/a.b/run.1.VDXLOG", "tmdata"), "/a.b/run.1.tmdata");
    EXPECT_EQ(replaceExtension("/a.b/run", "tmdata"), "/a.b/run.tmdata");
    EXPECT_EQ(lowerExtension("/a.b/run.VDXLOG"), "vdxlog");
    EXPECT_EQ(lowerExtension("/a.b/run"), "");
}

TEST(Paths, TheUserFolderFollowsHomeAndXdg)
{
    EXPECT_EQ(userPath("config.xml"), sandbox().path("home/TRACEMILL/config.xml"));
    sandbox().write("home/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Données\"\n");
    EXPECT_EQ(userPath(), sandbox().path("home/TRACEMILL"));
    ASSERT_TRUE(ensureFolder(sandbox().path("home/Données")));
    EXPECT_EQ(userPath(), sandbox().path("home/Données/TRACEMILL"));
}

TEST(Gzip, ACutStreamGivesWhatCameBeforeTheCut)
{
    eBytes data(300'000);
    std::generate(data.begin(), data.end(), std::minstd_rand());
    eGzipOutput output(sandbox().path("whole"));
    output.write(data);
    ASSERT_TRUE(output.commit());
    sandbox().write("cut", fileContent(sandbox().path("whole")).substr(0, 200'000));
    sandbox().write("plain", data);

    for (const std::string name : {"whole", "cut", "plain"}) {
        eGzipInput input(sandbox().path(name));
        eBytes read(400'000);
        read.resize(input.read(read));
        EXPECT_EQ(input.isCompressed(), name != "plain");
        EXPECT_EQ(input.isDamaged(), name == "cut");
        ASSERT_GE(read.size(), name == "cut" ? 190'000 : data.size());
        EXPECT_TRUE(std::equal(read.begin(), read.end(), data.begin())) << name;
    }
}

TEST(Gzip, AFileHoldsTheBytesThatItInflatesToWholeAndNoOthers)
{
    eBytes data(200'000);  // more than one block of the comparison
    std::generate(data.begin(), data.end(), std::minstd_rand());
    eGzipOutput output(sandbox().path("whole"));
    output.write(data);
    ASSERT_TRUE(output.commit());
    const std::string whole = fileContent(sandbox().path("whole"));
    sandbox().write("cut", whole.substr(0, whole.size() - 4));
    sandbox().write("plain", data);

    eBytes longer = data;
    longer.push_back(0);
    eBytes changed = data;
    changed[150'000] ^= 1;
    const eBytes shorter(data.begin(), data.end() - 1);
    const struct {
        const char* file;
        const eBytes& bytes;
        bool held;
    } cases[] = {{"whole", data, true}, {"whole", longer, false}, {"whole", shorter, false}, {"whole", changed, false},
                 {"cut", data, false},  {"plain", data, false},   {"missing", data, false}};
    for (const auto& [file, bytes, held] : cases)
        EXPECT_EQ(gzipFileHolds(sandbox().path(file), bytes), held) << file << ' ' << bytes.size();
}

TEST(Gzip, TheFastInflaterGivesWhatZlibGivesInEveryForm)
{
    const auto readAll = [](const wxString& path) {
        eGzipInput input(path);
        eBytes bytes;
        // An odd size, so that the reads straddle every boundary of the reader's blocks.
        eBytes part(77'777);
        for (std::size_t count = part.size(); count == part.size();) {
            count = input.read(part);
            bytes.insert(bytes.end(), part.begin(), part.begin() + static_cast<std::ptrdiff_t>(count));
        }
        return std::tuple(bytes, input.isDamaged(), input.isCompressed());
    };
    // Small ones are read at once, large ones ahead on a thread; four bits of noise a byte compress to about half.
    for (const std::size_t size : {std::size_t{3000}, std::size_t{900'000}}) {
        eBytes data(size);
        std::minstd_rand random(static_cast<unsigned>(size));
        std::generate(data.begin(), data.end(), [&] { return static_cast<std::uint8_t>(random() % 16); });
        for (const eGzipForm& form : gzipForms(data, static_cast<unsigned>(size))) {
            SCOPED_TRACE(form.name + " of " + std::to_string(size));
            const wxString path = sandbox().write("form.gz", form.file);
            setInflater(eInflater::Zlib);
            const auto [zlibBytes, zlibDamaged, zlibCompressed] = readAll(path);
            setInflater(eInflater::Fast);
            const auto [bytes, damaged, compressed] = readAll(path);
            {
                // A reader that stops early ends its thread too.
                eGzipInput input(path);
                eBytes first(std::min<std::size_t>(10, bytes.size()));
                EXPECT_EQ(input.read(first), first.size());
                EXPECT_TRUE(std::equal(first.begin(), first.end(), bytes.begin()));
            }
            // At damage inside the data, zlib's reader drops what it had inflated into the buffer of that read.
            if (form.isCorrupt)
                EXPECT_TRUE(bytes.size() >= zlibBytes.size() &&
                            std::equal(zlibBytes.begin(), zlibBytes.end(), bytes.begin()));
            else
                EXPECT_TRUE(bytes == zlibBytes) << bytes.size() << " bytes, zlib " << zlibBytes.size();
            EXPECT_EQ(damaged, zlibDamaged);
            EXPECT_EQ(compressed, zlibCompressed);
            EXPECT_EQ(form.isWhole, bytes == data);
            const bool isTrailerCut = form.isWhole && form.name.starts_with("cut");
            if (!form.file.empty())
                EXPECT_EQ(damaged,
                          !form.isWhole || form.isCorrupt || isTrailerCut || form.name == "broken member behind");
        }
    }
}

TEST(Gzip, AStreamCutBehindAllOfItsDataIsDamagedWhateverTheReads)
{
    // Data that compresses well makes a small file, which zlib reads through a small buffer: a read that ends where the
    // data does leaves it nothing to inflate, and it does not see the cut.
    eBytes data(100'000);
    for (std::size_t at = 0; at < data.size(); ++at)
        data[at] = static_cast<std::uint8_t>(at * at % 251);
    const eBytes whole = gzipped(data);
    constexpr std::size_t kTrailerSize = 8;
    for (std::size_t lost = 1; lost <= kTrailerSize; ++lost) {
        const wxString path = sandbox().write("cut.gz", std::span(whole).first(whole.size() - lost));
        for (const std::size_t readSize : {data.size(), std::size_t{77'777}, std::size_t{1} << 20}) {
            SCOPED_TRACE(std::to_string(lost) + " bytes lost, reads of " + std::to_string(readSize));
            eGzipInput input(path);
            eBytes read;
            eBytes part(readSize);
            for (std::size_t count = part.size(); count == part.size();) {
                count = input.read(part);
                read.insert(read.end(), part.begin(), part.begin() + static_cast<std::ptrdiff_t>(count));
            }
            EXPECT_TRUE(read == data);
            EXPECT_TRUE(input.isDamaged());
        }
        EXPECT_FALSE(gzipFileHolds(path, data)) << lost;
    }
}

TEST(Gzip, ACutStreamIsReadOnInTheFileThatWasOpenedThoughAnotherTakesItsName)
{
    // Small enough to be read on the caller's thread, so that the cut is met after the other file has come.
    eBytes data(50'000);
    std::minstd_rand random;
    std::generate(data.begin(), data.end(), [&] { return static_cast<std::uint8_t>(random() % 16); });
    const eBytes whole = gzipped(data);
    const wxString path = sandbox().write("run.gz", std::span(whole).first(whole.size() / 2));
    const wxString other = sandbox().write("other.gz", gzipped(eBytes(1'000'000, 'o')));

    eGzipInput input(path);
    std::filesystem::rename(other.fn_str().data(), path.fn_str().data());
    eBytes read(data.size());
    read.resize(input.read(read));
    EXPECT_GT(read.size(), data.size() / 3);
    EXPECT_LT(read.size(), data.size());
    EXPECT_TRUE(std::equal(read.begin(), read.end(), data.begin()));
    EXPECT_TRUE(input.isDamaged());
}

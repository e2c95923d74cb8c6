#include "Engine/Base/Files.h"
#include "Engine/Base/Gzip.h"
#include "Engine/Base/OutputFile.h"
#include "Engine/Base/Text.h"
#include "Platform/Paths.h"
#include "Support/Engine/FileSizeLimit.h"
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
        EXPECT_FALSE(writeWholeFile(path, eBytes(100)));  // small enough to fail only at the flush
    }
    EXPECT_THAT(sandbox().user.messages, ElementsAre("File '" + toUtf8(path) + "' could not be saved."));
    EXPECT_EQ(fileContent(path), "old");
    EXPECT_THAT(listFiles(sandbox().path("run")), ElementsAre(L"log \u00E9.bin"));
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

#include "Engine/Base/Files.h"
#include "Engine/Base/Gzip.h"
#include "Engine/Base/Text.h"
#include "Platform/Paths.h"
#include "Support/Engine/FileSizeLimit.h"
#include "Support/Sandbox.h"

#include <filesystem>
#include <random>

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

#include "ProjectFixture.h"
#include "Support/Engine/FailingPlace.h"
#include "Support/Engine/FileSizeLimit.h"

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>

#include <wx/mstream.h>
#include <wx/zipstrm.h>

using Archive = ProjectFixture;
using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr const char* kEmptyProject = R"(<project version="1" type="Drag"/>)";

/// Uncompressed. The toolkit will not write a leading "/", so "|" in a name stands for one.
std::string zipOf(const std::vector<std::pair<std::string, std::string>>& entries)
{
    wxMemoryOutputStream memory;
    wxZipOutputStream zip(memory, 0);
    for (const auto& [name, content] : entries) {
        zip.PutNextEntry(name);
        zip.Write(content.data(), content.size());
    }
    zip.Close();
    std::string bytes(memory.GetSize(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    for (std::size_t at = bytes.find("|tmp"); at != std::string::npos; at = bytes.find("|tmp"))
        bytes[at] = '/';
    return bytes;
}

}  // namespace

TEST_F(Archive, CarriesAllButTheVideosToAnotherHome)
{
    sandbox().write("Spa/onboard.mp4", "video");
    sandbox().write("Spa/Spa.tmproject",
                    R"(<project type="Circuit"><videos><video rawPath="onboard.mp4"/></videos></project>)");
    ASSERT_TRUE(theProjectManager.restoreProject());
    takeMessages();
    doSomeWork();
    ASSERT_TRUE(openLog(writeLog("Zweite Karte é/b.vdxlog", 1)));
    ASSERT_TRUE(openLog(writeLog("Spa/Süd/c.vdxlog", 1)));
    const auto work = describeProject();
    ASSERT_TRUE(theProjectManager.packProject(path("Outbox")));
    EXPECT_THAT(takeMessages(), ElementsAre("Videos are not packed into the archive."));

    restart();
    for (const char* folder : {"Spa", "Card", "Zweite Karte é"})
        ASSERT_TRUE(wxFileName::Rmdir(path(folder), wxPATH_RMDIR_RECURSIVE));
    ASSERT_TRUE(theProjectManager.importArchive(path("Outbox/Spa.tmarchive"), path("Home/Spa 1.5")));
    EXPECT_EQ(describeProject(), work);
    EXPECT_EQ(theProjectManager.getProjectFilePath(), path("Home/Spa 1.5/Spa 1.5.tmproject"));
    EXPECT_THAT(takeMessages(),
                ElementsAre(HasSubstr("named '" + toUtf8(path("Spa/onboard.mp4")) + "', outside its own"),
                            HasSubstr("onboard.mp4: not found")));
}

TEST_F(Archive, ImportingSavesTheProjectThatItCloses)
{
    doSomeWork();
    const auto work = describeProject();
    const wxString archive = sandbox().write("P.tmarchive", zipOf({{"P.tmproject", kEmptyProject}}));
    {
        const eFileSizeLimit full(100);
        EXPECT_FALSE(theProjectManager.importArchive(archive, path("Guest")));
        EXPECT_EQ(describeProject(), work);
    }
    ASSERT_TRUE(theProjectManager.importArchive(archive, path("Guest")));
    ASSERT_TRUE(theProjectManager.loadProject(path("Spa/Spa.tmproject")));
    EXPECT_EQ(describeProject(), work);
}

TEST_F(Archive, WhatAnImportKilledHalfWayLeftGoesWithTheNextImport)
{
    const wxString archive = sandbox().write(
        "P.tmarchive", zipOf({{"P.tmproject", kEmptyProject}, {"a.vdxlog", std::string(1 << 20, 's')}}));
    const pid_t killed = fork();
    if (killed == 0) {
        // A file that outgrows the limit kills the process, as the signal does by default.
        const rlimit noCore{0, 0};
        const rlimit limit{1 << 16, RLIM_INFINITY};
        setrlimit(RLIMIT_CORE, &noCore);
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        theProjectManager.importArchive(archive, path("Home/Killed"));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_THAT(listSubFolders(path("Home")),
                ElementsAre(testing::Truly([](const wxString& name) { return name.StartsWith("."); })));

    ASSERT_TRUE(theProjectManager.importArchive(archive, path("Home/New")));
    EXPECT_THAT(listSubFolders(path("Home")), ElementsAre("New"));
    EXPECT_THAT(listFiles(path("Home")), ElementsAre());
}

TEST_F(Archive, AFailedPackKeepsTheArchiveBefore)
{
    ASSERT_TRUE(openLog(writeLog("Spa/a.vdxlog")));
    const wxString archive = sandbox().write("Outbox/Spa.tmarchive", "before");
    const eFileSizeLimit full(100'000);
    EXPECT_FALSE(theProjectManager.packProject(path("Outbox")));
    EXPECT_THAT(takeMessages(), ElementsAre(HasSubstr("Spa.tmarchive' could not be saved")));
    EXPECT_EQ(fileContent(archive), "before");
}

TEST_F(Archive, APackThatMissesALogSaysWhichAndTellsNoSuccess)
{
    ASSERT_TRUE(openLog(writeLog("Spa/a.vdxlog", 1)));
    ASSERT_TRUE(openLog(writeLog("Spa/b.vdxlog", 1)));
    ASSERT_TRUE(wxRemoveFile(path("Spa/b.vdxlog")));
    EXPECT_FALSE(theProjectManager.packProject(path("Outbox")));
    EXPECT_THAT(takeMessages(), ElementsAre("The archive '" + toUtf8(path("Outbox/Spa.tmarchive")) +
                                            "' was written without these logs of the project, which were not found:\n" +
                                            toUtf8(path("Spa/b.vdxlog"))));

    // What was found is packed, and the project still lists the missing log.
    restart();
    ASSERT_TRUE(theProjectManager.importArchive(path("Outbox/Spa.tmarchive"), path("Home/Spa")));
    EXPECT_TRUE(wxFileExists(path("Home/Spa/a.vdxlog")));
    EXPECT_THAT(takeMessages(),
                ElementsAre(HasSubstr("b.vdxlog', outside its own folder"), HasSubstr("b.vdxlog: not found")));
}

TEST_F(Archive, ABadOneIsRefusedWholeAndLeavesNoTrace)
{
    const std::pair<std::string, std::string> project{"P.tmproject", kEmptyProject};
    const std::string good = zipOf({project, {"a.vdxlog", "samples"}});
    std::string flipped = good;
    flipped[flipped.find("samples")] = 'x';

    const std::vector<std::pair<std::string, const char*>> cases{
        {zipOf({project, {"../evil", "x"}}), "outside"},
        {zipOf({project, {"logs/../../evil", "x"}}), "outside"},
        {zipOf({project, {"..\\evil", "x"}}), "outside"},
        {zipOf({project, {"|tmp/evil", "x"}}), "outside"},
        {zipOf({project, {"C:/evil", "x"}}), "outside"},
        {zipOf({{"a.vdxlog", "samples"}}), "damaged"},
        {zipOf({{"P.tmproject", "<project"}}), "damaged"},
        {good.substr(0, good.size() / 2), "damaged"},
        {flipped, "damaged"},
        {"", "damaged"},
    };
    for (const auto& [bytes, reason] : cases) {
        EXPECT_FALSE(theProjectManager.importArchive(sandbox().write("in.tmarchive", bytes), path("Home/New")));
        EXPECT_THAT(takeMessages(), ElementsAre(HasSubstr(reason)));
        EXPECT_THAT(listFiles(path("Home")), ElementsAre());
        EXPECT_THAT(listSubFolders(path("Home")), ElementsAre());
    }

    const wxString archive = sandbox().write("in.tmarchive", good);
    EXPECT_FALSE(theProjectManager.importArchive(archive, path("Spa")));
    EXPECT_THAT(takeMessages(), ElementsAre(HasSubstr("not empty")));
    EXPECT_EQ(theProjectManager.getProjectTypeName(), "Circuit");
    EXPECT_TRUE(theProjectManager.importArchive(archive, path("Home/New")));
    EXPECT_EQ(theProjectManager.getProjectTypeName(), "Drag");
}

TEST_F(Archive, PackingWhereNothingCanBeWrittenSaysSoAndGoesOn)
{
    ASSERT_TRUE(openLog(writeLog("Spa/a.vdxlog")));
    for (const eWriteFailure failure : kWriteFailures) {
        if (!eFailingPlace::isPossible(failure))
            continue;
        eFailingPlace place(failure, path("Place"));
        place.plant("Spa.tmarchive", "the archive before");
        place.breakFor("Spa.tmarchive");
        const auto before = place.contents();

        EXPECT_FALSE(theProjectManager.packProject(place.folder())) << nameOf(failure);
        EXPECT_THAT(takeMessages(),
                    ElementsAre("File '" + toUtf8(place.file("Spa.tmarchive")) + "' could not be saved."))
            << nameOf(failure);
        EXPECT_EQ(place.contents(), before) << nameOf(failure);
    }
    ASSERT_TRUE(theProjectManager.packProject(path("Outbox")));
    EXPECT_TRUE(wxFileExists(path("Outbox/Spa.tmarchive")));
}

TEST_F(Archive, ImportingWhereNothingCanBeWrittenSaysSoAndLeavesNoTrace)
{
    doSomeWork();
    const auto work = describeProject();
    const wxString archive = sandbox().write(
        "in.tmarchive", zipOf({{"P.tmproject", kEmptyProject}, {"a.vdxlog", std::string(40'000, 's')}}));
    // Each file takes a page of the disk at least, more than the bytes that the archive's directory promises.
    std::vector<std::pair<std::string, std::string>> smallFiles{{"P.tmproject", kEmptyProject}};
    for (int file = 0; file < 20; ++file)
        smallFiles.emplace_back("Logs/" + std::to_string(file) + ".vdxlog", std::string(2500, 's'));
    const wxString pages = sandbox().write("pages.tmarchive", zipOf(smallFiles));

    for (const eWriteFailure failure : kWriteFailures) {
        if (!eFailingPlace::isPossible(failure))
            continue;
        SCOPED_TRACE(nameOf(failure));
        eFailingPlace place(failure, path(std::string("Place ") + nameOf(failure)));
        place.breakFor("Guest");
        const auto before = place.contents();

        EXPECT_FALSE(theProjectManager.importArchive(archive, place.file("Guest")));
        EXPECT_THAT(takeMessages(),
                    ElementsAre(AnyOf(HasSubstr(toUtf8(place.file("Guest"))), HasSubstr("not enough room"))));
        EXPECT_EQ(place.contents(), before);
        EXPECT_EQ(describeProject(), work);
    }
    if (eFailingPlace::isPossible(eWriteFailure::FullDisk)) {
        // Not filled beforehand: the disk fills as the archive is unpacked.
        const eFailingPlace disk(eWriteFailure::FullDisk, path("Small disk"), "64k");
        EXPECT_FALSE(theProjectManager.importArchive(pages, disk.file("Guest")));
        EXPECT_THAT(takeMessages(), ElementsAre(HasSubstr("could not be unpacked")));
        EXPECT_THAT(disk.contents(), ElementsAre());
        EXPECT_EQ(describeProject(), work);
    }
}

// Archives that no honest writer makes: each is refused before it writes a byte beyond its declared sizes, and
// leaves nothing behind; an imported project names only files of its own folder.
#include "Engine/Project/ProjectArchive.h"
#include "ProjectFixture.h"
#include "Support/Engine/FileSizeLimit.h"
#include "Support/ZipWriter.h"

#include <map>
#include <random>

using Archive = ProjectFixture;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr const char* kEmptyProject = R"(<project version="1" type="Drag"/>)";

}  // namespace

TEST_F(Archive, HostileOnesAreRefusedWithTheirEntryNamedReadably)
{
    doSomeWork();
    const auto work = describeProject();
    const eZipEntry project{.name = "P.tmproject", .content = kEmptyProject};
    const std::string zeros(8 << 20, '\0');
    const std::string longName = std::string(300, 'n') + ".vdxlog";

    struct Case {
        std::vector<eZipEntry> entries;
        std::string reason;
    };
    const std::vector<Case> cases{
        {{project, {.name = "a.vdxlog", .localName = "../evil"}}, "entry '../evil' lies outside"},
        {{project, {.name = "../evil", .localName = "a.vdxlog"}}, "lies outside"},
        {{project, {.name = "link", .content = "/etc", .unixMode = 0120777}}, "entry 'link' is a link"},
        {{project, project}, "holds the entry 'P.tmproject' twice"},
        {{project, {.name = "a.vdxlog"}, {.name = "./a.vdxlog"}}, "holds the entry './a.vdxlog' twice"},
        {{project, {.name = "\xFF\xFE.vdxlog"}}, "entry '\xEF\xBF\xBD\xEF\xBF\xBD.vdxlog' is not valid text"},
        // Inflates past the size it declares: stopped there, long before the file size limit below.
        {{project, {.name = "a.vdxlog", .content = zeros, .declaredSize = 1000}}, "is damaged"},
        // Declares nearly 4 GB in a few bytes: refused before anything is written.
        {{project, {.name = "a.vdxlog", .content = "x", .declaredSize = 0xF0000000}},
         "more than 200 times its own size"},
        {{project, {.name = longName}}, "could not be unpacked"},
        {{project, {.name = "."}}, "is damaged"},
    };
    const eFileSizeLimit disk(256 << 10);
    for (const auto& [entries, reason] : cases) {
        const wxString archive = sandbox().write("in.tmarchive", zipArchive(entries));
        EXPECT_FALSE(theProjectManager.importArchive(archive, path("Home/New")));
        const std::vector<std::string> messages = takeMessages();
        ASSERT_THAT(messages, ElementsAre(HasSubstr(reason))) << reason;
        // A box as wide as the screen at most, and it says which file.
        EXPECT_LT(fromUtf8(messages[0]).length(), 300U) << messages[0];
        EXPECT_THAT(messages[0], HasSubstr("in.tmarchive")) << reason;
        EXPECT_THAT(listFiles(path("Home")), ElementsAre());
        EXPECT_THAT(listSubFolders(path("Home")), ElementsAre());
        EXPECT_EQ(describeProject(), work);
    }
    EXPECT_THAT(takeMessages(), ElementsAre());
    const wxString shortened = fromUtf8(std::string(40, 'n')) + wxString(L"\u2026") + fromUtf8(std::string(32, 'n'));
    const wxString archive = sandbox().write("in.tmarchive", zipArchive({project, {.name = longName}}));
    EXPECT_FALSE(theProjectManager.importArchive(archive, path("Home/New")));
    EXPECT_THAT(takeMessages(), ElementsAre("File '" + toUtf8(shortened) + ".vdxlog' of the archive '" +
                                            toUtf8(archive) + "' could not be unpacked."));
}

TEST_F(Archive, OneOfVeryManyFilesIsRefusedBeforeItWritesOne)
{
    // Each file is synced to the disk as it is written, and tens of thousands would take minutes.
    std::vector<eZipEntry> entries{{.name = "P.tmproject", .content = kEmptyProject}};
    for (int file = 0; file < 10001; ++file)
        entries.push_back({.name = "notes/" + std::to_string(file) + ".txt", .content = "x"});
    const wxString archive = sandbox().write("in.tmarchive", zipArchive(entries));
    EXPECT_FALSE(theProjectManager.importArchive(archive, path("Home/New")));
    EXPECT_THAT(takeMessages(), ElementsAre("The archive '" + toUtf8(archive) +
                                            "' was refused: it holds more than 10000 files, far more than a project "
                                            "has."));
    EXPECT_THAT(listSubFolders(path("Home")), ElementsAre());
}

TEST_F(Archive, AnImportedProjectNamesOnlyFilesInItsFolder)
{
    const wxString outsideLog = writeLog("Elsewhere/x.vdxlog");
    const std::string log = fileContent(outsideLog);
    const std::string listing = "<project version=\"1\" type=\"Circuit\"><logs><log path=\"" + toUtf8(outsideLog) +
                                "\"/><log path=\"../Elsewhere/x.vdxlog\"/><log path=\"Logs/../../y.vdxlog\"/>"
                                "<log path=\"Logs/a.vdxlog\"/></logs><videos><video rawPath=\"/videos/onboard.mp4\"/>"
                                "</videos></project>";
    const wxString archive = sandbox().write("in.tmarchive", zipArchive({{.name = "P.tmproject", .content = listing},
                                                                         {.name = "Logs/a.vdxlog", .content = log}}));

    ASSERT_TRUE(theProjectManager.importArchive(archive, path("Home/New")));
    const std::vector<std::string> messages = takeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], "The project in archive '" + toUtf8(archive) +
                               "' named 4 files outside its own folder, "
                               "the first '" +
                               toUtf8(outsideLog) + "'. It now looks for them in its folder.");
    EXPECT_THAT(std::vector(messages.begin() + 1, messages.end()), testing::Each(HasSubstr("not found")));

    const std::optional<eProjectContents> listed =
        projectFromXml(loadXmlFile(path("Home/New/New.tmproject")).get(), path("Home/New"));
    ASSERT_TRUE(listed);
    EXPECT_THAT(listed->logs,
                ElementsAre(path("Home/New/x.vdxlog"), path("Home/New/y.vdxlog"), path("Home/New/Logs/a.vdxlog")));
    ASSERT_EQ(listed->videos.size(), 1U);
    EXPECT_EQ(listed->videos[0].path, path("Home/New/onboard.mp4"));
    ASSERT_EQ(theLogStore.fileCount(), 1);
    EXPECT_EQ(theLogStore.loadedFiles[0].path, path("Home/New/Logs/a.vdxlog"));

    // Saving writes inside the project alone.
    ASSERT_TRUE(theProjectManager.saveProject());
    EXPECT_THAT(listFiles(path("Elsewhere")), ElementsAre("x.vdxlog"));
    EXPECT_EQ(fileContent(outsideLog), log);
}

namespace {

/// A random archive, and what unpacking it must give: its files, or a refusal for the first thing that is wrong.
struct eGeneratedArchive {
    std::vector<eZipEntry> entries;
    std::map<std::string, std::string> files;  ///< by the path that each unpacks to
    bool refused = false;
};

eGeneratedArchive generateArchive(unsigned seed)
{
    std::mt19937 random(seed);
    const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    static const std::vector<std::string> kFolders{"Logs", "a", "é", ".", "..", "", "\\", "b c"};
    static const std::vector<std::string> kFiles{
        "a.vdxlog", "b.vdxlog", "a", "\xC3\xA9.vdxlog", "\xFF.vdxlog", std::string(300, 'n'), "x.tmproject"};

    eGeneratedArchive archive;
    std::vector<std::string> projects;
    const auto add = [&](eZipEntry entry, const std::vector<std::string>& parts) {
        std::string path;
        // "\\" separates folders too, so a name that begins with it is absolute, and so is ".//a".
        std::string_view start = entry.name;
        while (start.starts_with("./"))
            start.remove_prefix(2);
        bool outside = start.starts_with("/") || start.starts_with("\\");
        for (const std::string& part : parts) {
            outside |= part == ".." || part.find('\xFF') != std::string::npos || part.size() > 255;
            if (!part.empty() && part != "." && part != "\\")
                path += (path.empty() ? "" : "/") + part;
        }
        // A name that another one holds as a folder, or the other way round, cannot be unpacked.
        for (const auto& [other, content] : archive.files)
            outside |= other == path || other.starts_with(path + "/") || path.starts_with(other + "/");
        const bool lies = entry.declaredSize.has_value() || entry.unixMode != 0100644;
        archive.refused |= outside || lies;
        if (path.find('/') == std::string::npos && path.ends_with(".tmproject"))
            projects.push_back(path);
        archive.files[path] = entry.content;
        archive.entries.push_back(std::move(entry));
    };

    if (pick(10) > 0)
        add({.name = "P.tmproject", .content = kEmptyProject, .deflated = pick(2) == 0}, {"P.tmproject"});
    for (int count = pick(6); count > 0; --count) {
        std::vector<std::string> parts;
        for (int depth = pick(3); depth > 0; --depth)
            parts.push_back(kFolders[pick(static_cast<int>(kFolders.size()))]);
        parts.push_back(kFiles[pick(static_cast<int>(kFiles.size()))]);
        std::string name = pick(8) == 0 ? "/" : "";
        for (std::size_t i = 0; i < parts.size(); ++i)
            name += (i > 0 ? "/" : "") + parts[i];

        eZipEntry entry{.name = name, .content = std::string(pick(3) * 1000 + pick(50), 'a' + pick(26))};
        entry.deflated = pick(2) == 0;
        if (pick(12) == 0)
            entry.declaredSize = static_cast<std::uint32_t>(entry.content.size()) + (pick(2) == 0 ? 1 : -1);
        if (pick(12) == 0)
            entry.unixMode = 0120777;
        if (pick(12) == 0)
            entry.localName = "../" + name;
        if (entry.localName)
            parts.insert(parts.begin(), "..");
        add(std::move(entry), parts);
    }
    // The one project must be there, and readable.
    archive.refused |= projects != std::vector<std::string>{"P.tmproject"};
    return archive;
}

}  // namespace

TEST_F(Archive, ARandomOneUnpacksWholeOrIsRefusedWithoutATrace)
{
    int unpacked = 0;
    for (unsigned seed = 0; seed < 1000; ++seed) {
        const eGeneratedArchive generated = generateArchive(seed);
        const wxString archive = sandbox().write("in.tmarchive", zipArchive(generated.entries));
        const eProjectLocation target{path("Home/New"), "New"};
        const wxString error = unpackProjectArchive(archive, target);
        std::string names;
        for (const eZipEntry& entry : generated.entries)
            names += " [" + entry.name + "]";
        ASSERT_EQ(!error.empty(), generated.refused) << seed << ": " << error << names;
        if (error.empty()) {
            ++unpacked;
            for (const auto& [name, content] : generated.files) {
                const std::string renamed = name == "P.tmproject" ? "New.tmproject" : name;
                ASSERT_TRUE(fileContent(joinPath(target.folder, fromUtf8(renamed))) == content)
                    << seed << ": " << name << names;
            }
            ASSERT_TRUE(wxFileName::Rmdir(target.folder, wxPATH_RMDIR_RECURSIVE));
        } else {
            EXPECT_THAT(toUtf8(error), HasSubstr("in.tmarchive")) << seed;
            EXPECT_LT(error.length(), 300U) << seed;
        }
        ASSERT_THAT(listFiles(path("Home")), ElementsAre()) << seed;
        ASSERT_THAT(listSubFolders(path("Home")), ElementsAre()) << seed;
    }
    // Both outcomes are common enough to be tried.
    EXPECT_GT(unpacked, 100);
    EXPECT_LT(unpacked, 900);
}

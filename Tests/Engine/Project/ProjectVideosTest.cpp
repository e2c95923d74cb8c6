#include "Engine/Video/VideoFileSet.h"
#include "ProjectFixture.h"
#include "Support/TestVideos.h"

using namespace testing;

namespace {

class ProjectVideos : public ProjectFixture {
protected:
    /// Only a file that begins with a box can be played.
    void reopen()
    {
        restart();
        setVideoProbe([](const wxString& uri) {
            return eVideoFacts{fileContent(path("Spa/") + "/" + uri.AfterLast('/')).starts_with('\0') ? 40'000 : 0};
        });
        ASSERT_TRUE(theProjectManager.loadProject(path("Spa/Spa.tmproject")));
    }

    static void addFilm(const std::string& name)
    {
        writeTelemetry(path("Spa/" + name), filmWanderingCar(0, 40));
        addPretendedVideo("Spa/" + name, 40'000);
    }
};

}  // namespace

TEST_F(ProjectVideos, ComeBackAtTheirOffsetEvenAfterASaveWithoutThem)
{
    addFilm("a.mp4");
    addFilm("b.mp4");
    addFilm("c.mp4");
    theVideoFiles.layoutFrom(-30'501);
    ASSERT_TRUE(theProjectManager.saveProject());
    EXPECT_THAT(fileContent(path("Spa/Spa.tmproject")), HasSubstr(R"(rawPath="a.mp4" offset="-30501")"));

    ASSERT_TRUE(wxRenameFile(path("Spa/a.mp4"), path("a.mp4")));
    ASSERT_TRUE(wxRenameFile(path("Spa/c.mp4"), path("c.mp4")));
    sandbox().write("Spa/c.mp4", "damaged");
    reopen();
    EXPECT_THAT(takeMessages(), ElementsAre(AllOf(HasSubstr("a.mp4: not found"), HasSubstr("c.mp4: not a video"))));
    EXPECT_EQ(theVideoFiles.getStartTime(), 9499);
    ASSERT_TRUE(theProjectManager.saveProject());

    ASSERT_TRUE(wxRenameFile(path("a.mp4"), path("Spa/a.mp4")));
    ASSERT_TRUE(wxRenameFile(path("c.mp4"), path("Spa/c.mp4")));
    reopen();
    EXPECT_THAT(takeMessages(), IsEmpty());
    EXPECT_EQ(theVideoFiles.count(), 3);
    EXPECT_EQ(theVideoFiles.getStartTime(), -30'501);
}

TEST_F(ProjectVideos, OnlyTheFirstLogSynchronisesThemAndTheirChannelsStayWithThem)
{
    addFilm("a.mp4");
    theVideoFiles.layoutFrom(-999'000);
    ASSERT_TRUE(openLog(writeLog("Spa/a.vdxlog", 1)));
    EXPECT_GT(theVideoFiles.getStartTime(), -40'000);

    theVideoFiles.layoutFrom(2000);
    ASSERT_TRUE(openLog(writeLog("Spa/b.vdxlog", 2)));
    EXPECT_NEAR(physicalValueAt("gopro.speed", 6000), wanderingSpeed(10) * 3.6, 1);
    ASSERT_TRUE(theProjectManager.swapLogWithNext(0));
    ASSERT_TRUE(theProjectManager.removeLog(0));
    EXPECT_NEAR(physicalValueAt("gopro.speed", 6000), wanderingSpeed(10) * 3.6, 1);
}

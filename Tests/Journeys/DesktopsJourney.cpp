#include "Support/Engine/JourneyProject.h"
#include "Support/Engine/Program.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::Not;

namespace {

constexpr int kSidePanelWidth = 265;
constexpr const char* kTwoDesktops = "<desktop name='Driver' active='1'>"
                                     "<window type='GraphLog' p='200'/><window type='BookmarkOverview' p='300'/>"
                                     "</desktop><desktop name='Engine'><window type='GraphLog'/></desktop>";

}  // namespace

TEST(Desktops, PanesShareTheGridByTheirProportions)
{
    eProgram program(
        {writeJourneyProject("<desktop><window type='Histogram' p='200'/><window type='Histogram' p='300'/>"
                             "<y-list p='500'><window type='Histogram'/><window type='GraphLog'/></y-list>"
                             "</desktop>")});
    program.waitForFrame();
    program.resizeActiveWindow(kSidePanelWidth + 1000, 700);

    for (const int width : {198, 298, 496}) {
        program.waitForColour(kActiveCaptionColour, [width](eScreenRect caption) { return caption.width == width; });
        eProgram::press("Tab");
    }
    program.quit();
}

TEST(Desktops, ALayoutComesBackAsItWasAndACorruptOneChangesNothing)
{
    const wxString project = writeJourneyProject(kTwoDesktops);
    const auto start = [](eProgram& program) {
        program.waitForFrame();
        program.waitForColour(kActiveCaptionColour, [](eScreenRect caption) { return caption.width > 600; });
    };
    std::string first;
    {
        eProgram program({project});
        start(program);
        first = savedLayout(program);
        program.quit();
    }
    eProgram program({project});
    start(program);
    EXPECT_EQ(savedLayout(program), first);

    const wxString corrupt = sandbox().write("Corrupt.tmlayout", "<layout version='2.1'/>");
    program.chooseFromMenu("alt+d", "t");
    program.chooseFile("Open desktops layout", corrupt);
    program.answer("Desktops template");
    program.waitForFrame();
    EXPECT_EQ(savedLayout(program), first);
    program.quit();
}

TEST(Desktops, APaneAndATabCloseFromTheirOwnMenus)
{
    eProgram program({writeJourneyProject(kTwoDesktops)});
    program.waitForFrame();
    const eScreenRect graph =
        program.waitForColour(kActiveCaptionColour, [](eScreenRect caption) { return caption.width > 600; });

    program.chooseFromContextMenu(graph.left + graph.width + 200, graph.top + 5, "End Up Return");
    EXPECT_THAT(savedLayout(program), Not(HasSubstr("BookmarkOverview")));

    program.chooseFromContextMenu(kSidePanelWidth + 20, graph.top - 10, "Down Down Down Return");
    const std::string layout = savedLayout(program);
    EXPECT_THAT(layout, Not(HasSubstr("Driver")));
    EXPECT_THAT(layout, HasSubstr("GraphLog"));
    program.quit();
}

TEST(Desktops, TheChooserReplacesAPane)
{
    eProgram program({writeJourneyProject("<desktop name='One'><window type='ChannelsInspector'/></desktop>")});
    program.waitForFrame();
    EXPECT_THAT(savedLayout(program), HasSubstr("s.cw.name=\"120\""));

    eProgram::press("shift+F9");
    program.waitUntil("the chooser", [] { return eProgram::activeWindowRect().width < 500; });
    eProgram::type("log graph");
    eProgram::press("Return");
    program.waitForFrame();
    EXPECT_THAT(savedLayout(program), testing::AllOf(HasSubstr("\"GraphLog\""), Not(HasSubstr("cw.name"))));
    program.quit();
}

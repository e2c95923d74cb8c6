#include "UI/Theme/Help.h"

#include "Platform/Paths.h"
#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"
#include "UI/Theme/Scale.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include <wx/button.h>
#include <wx/html/helpfrm.h>

TEST(Help, ShowsPagesKeywordsAndElseTheIndex)
{
    for (const wxString page :
         {"bookmark_overview", "change_log", "channel_report", "file_formats", "formulas", "gpstrack_map", "graph_log",
          "histogram", "lap_editor", "maths_tree", "projects", "run_chart", "scatter_plot", "shortcuts",
          "table_builder", "table_report", "track_overlay", "video", "working_with_logs_-_log_manager"}) {
        EXPECT_TRUE(showHelpTopic(nullptr, page + ".html"));
        EXPECT_EQ(theHelp.shownPage(), page + ".html");
    }
    for (const auto& [topic, page] : {std::pair{"", "index.html"},
                                      {"graphLog", "graph_log.html"},
                                      {"missing.html", "index.html"},
                                      {".tmdata", "file_formats.html"},
                                      {"graphLog", "graph_log.html"}}) {
        EXPECT_TRUE(showHelpTopic(nullptr, topic));
        EXPECT_EQ(theHelp.shownPage(), page);
    }
    ASSERT_EQ(wxTopLevelWindows.size(), 1U);
    saveScreenshot(*wxTopLevelWindows.front(), "help");

    EXPECT_TRUE(showHelpSectionAndClose("video.html"));
    EXPECT_TRUE(waitUntil([] { return wxTopLevelWindows.empty(); }));
    EXPECT_TRUE(showHelpTopic(nullptr, "video.html"));
}

TEST(Help, SaysNothingWithoutAManual)
{
    setDataPath(sandbox().path());
    EXPECT_FALSE(showHelpTopic(nullptr, "video.html"));
    EXPECT_TRUE(wxTopLevelWindows.empty());
    EXPECT_TRUE(sandbox().user.messages.empty());
}

TEST(Help, OpenedFromADialogTheViewerHasItsSizeAtOnce)
{
    // The viewer then keeps the input until it closes, so it is measured and closed from within.
    wxSize size;
    onNextDialog([&](wxDialog& dialog) {
        wxTheApp->CallAfter([&] {
            for (wxWindow* window : wxTopLevelWindows) {
                if (auto* viewer = dynamic_cast<wxHtmlHelpFrame*>(window)) {
                    size = viewer->GetSize();
                    viewer->Close(true);
                }
            }
        });
        EXPECT_TRUE(showHelpTopic(&dialog, "video.html"));
        pressButton(dialog, wxID_CANCEL);
    });
    wxDialog dialog(nullptr, wxID_ANY, "Dialog");
    new wxButton(&dialog, wxID_CANCEL);
    dialog.ShowModal();
    // The window manager may round the frame's size a little.
    const wxSize expected = scaledSize(wxSize(1000, 700));
    EXPECT_NEAR(size.x, expected.x, 8);
    EXPECT_NEAR(size.y, expected.y, 8);
    theHelp.reset();
}

namespace {

/// The numbers that a command prints, read as `base`.
std::vector<unsigned long> numbersPrinted(const std::string& command, const char* after, int base)
{
    std::vector<unsigned long> numbers;
    FILE* output = popen(command.c_str(), "r");
    std::array<char, 4096> line{};
    while (output && fgets(line.data(), line.size(), output)) {
        const char* at = after ? std::strstr(line.data(), after) : line.data();
        for (char* end = nullptr; at && *at; at = end) {
            const unsigned long number = std::strtoul(at, &end, base);
            if (end == at)
                break;
            numbers.push_back(number);
            end += std::strspn(end, ", \n");
        }
    }
    if (output)
        pclose(output);
    return numbers;
}

/// The X windows of the screen from the bottom up, as the window manager stacks them.
std::vector<unsigned long> stackingOrder()
{
    return numbersPrinted("xprop -root -notype _NET_CLIENT_LIST_STACKING", "# ", 16);
}

unsigned long xWindowOf(const wxTopLevelWindow& window)
{
    const std::vector<unsigned long> found =
        numbersPrinted("xdotool search --name '^" + window.GetTitle().utf8_string() + "$'", nullptr, 10);
    return found.empty() ? 0 : found.front();
}

wxTopLevelWindow* viewerWindow()
{
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* viewer = dynamic_cast<wxHtmlHelpFrame*>(window); viewer && viewer->IsShown())
            return viewer;
    }
    return nullptr;
}

}  // namespace

TEST(Help, ADialogThatTheWindowManagerClosesWhileItsManualIsOpenEnds)
{
    bool viewerClosedFirst = false;
    onNextDialog([&](wxDialog& dialog) {
        wxTheApp->CallAfter([&] {
            // Inside the viewer's own input loop: the window manager's close button of the dialog.
            fprintf(stderr, "LAMBDA shown=%d\n", theHelp.isShown());
            system("wmctrl -l >&2");
            EXPECT_EQ(system("wmctrl -c Dialog"), 0);
        });
        EXPECT_TRUE(showHelpTopic(&dialog, "video.html"));
        viewerClosedFirst = !theHelp.isShown() && dialog.IsModal();
    });
    wxDialog dialog(nullptr, wxID_ANY, "Dialog");
    new wxButton(&dialog, wxID_CANCEL);
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(viewerClosedFirst);
    theHelp.reset();
}

TEST(Help, OpenedFromADialogOverAFullScreenFrameTheManualLiesAboveBoth)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Frame");
    showAndWait(*frame);
    frame->ShowFullScreen(true);
    ASSERT_TRUE(waitUntil([&] { return frame->IsFullScreen(); }));

    std::vector<unsigned long> stacking;
    unsigned long viewer = 0;
    onNextDialog([&](wxDialog& dialog) {
        wxTheApp->CallAfter([&] {
            ASSERT_NE(viewerWindow(), nullptr);
            viewer = xWindowOf(*viewerWindow());
            EXPECT_TRUE(waitUntil([&] {
                stacking = stackingOrder();
                return !stacking.empty() && stacking.back() == viewer;
            }));
            saveScreenshot(*frame, "help-over-full-screen");
            theHelp.OnQuit();
        });
        EXPECT_TRUE(showHelpTopic(&dialog, "video.html"));
        pressButton(dialog, wxID_CANCEL);
    });
    wxDialog dialog(frame, wxID_ANY, "Dialog");
    new wxButton(&dialog, wxID_CANCEL);
    dialog.ShowModal();

    const auto position = [&](unsigned long window) { return std::ranges::find(stacking, window) - stacking.begin(); };
    EXPECT_GT(position(viewer), position(xWindowOf(*frame)));
    theHelp.reset();
}

#include "UI/Theme/Help.h"

#include "Platform/Paths.h"
#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"
#include "UI/Theme/Scale.h"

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

#include "UI/Theme/Help.h"

#include "Platform/Paths.h"
#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"
#include "UI/Theme/Scale.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "UI/Panes/PaneFactory.h"

#include <set>

#include <wx/button.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/html/helpfrm.h>
#include <wx/regex.h>

TEST(Help, ShowsPagesKeywordsAndElseTheIndex)
{
    for (const wxString page : {"bookmark_overview",
                                "change_log",
                                "channel_report",
                                "file_formats",
                                "formulas",
                                "gpstrack_map",
                                "graph_log",
                                "histogram",
                                "lap_editor",
                                "maths_tree",
                                "projects",
                                "run_chart",
                                "scatter_plot",
                                "shortcuts",
                                "table_builder",
                                "table_report",
                                "track_overlay",
                                "video",
                                "working_with_logs_-_log_manager",
                                "options",
                                "variables_inspector"}) {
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

TEST(Help, EveryPictureOfThePagesIsThereAndEveryPaneHasOne)
{
    const wxRegEx image(R"re(<img src="([^"]+)" width="([0-9]+)" height="([0-9]+)")re", wxRE_ADVANCED);
    ASSERT_TRUE(image.IsValid());
    const wxString folder = dataPath("HELP");
    std::set<wxString> shown;
    wxArrayString pages;
    wxDir::GetAllFiles(folder, &pages, "*.html", wxDIR_FILES);
    ASSERT_FALSE(pages.empty());
    for (const wxString& page : pages) {
        wxString text = fromUtf8(fileContent(page));
        while (image.Matches(text)) {
            const wxString picture = image.GetMatch(text, 1);
            const wxImage file(joinPath(folder, picture));
            EXPECT_TRUE(file.IsOk()) << page << ": " << picture;
            // A picture is shown at its own size, or smaller in its own proportions.
            const long width = stringToInt(image.GetMatch(text, 2), 0);
            const long height = stringToInt(image.GetMatch(text, 3), 0);
            if (file.IsOk()) {
                EXPECT_LE(width, file.GetWidth()) << picture;
                EXPECT_NEAR(static_cast<double>(width) / height,
                            static_cast<double>(file.GetWidth()) / file.GetHeight(), 0.02)
                    << picture;
            }
            shown.insert(wxFileName(picture).GetName());
            size_t start = 0;
            size_t length = 0;
            image.GetMatch(&start, &length);
            text = text.Mid(start + length);
        }
    }
    for (const ePaneKind& kind : paneKinds()) {
        const wxString page =
            wxString(kind.type) == "ChannelsInspector" ? "variables_inspector.html" : helpPageForType(kind.type);
        EXPECT_TRUE(shown.contains(page.BeforeLast('.'))) << kind.type;
    }
    wxArrayString pictures;
    wxDir::GetAllFiles(joinPath(folder, "Pictures"), &pictures, "*.png", wxDIR_FILES);
    for (const wxString& picture : pictures)
        EXPECT_TRUE(shown.contains(wxFileName(picture).GetName())) << picture << " is on no page";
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

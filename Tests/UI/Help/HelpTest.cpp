#include "UI/Help/Help.h"

#include "Engine/Base/Contrast.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Platform/Paths.h"
#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"
#include "UI/Files/WindowCapture.h"
#include "UI/Panes/PaneFactory.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DarkMode.h"
#include "UI/Theme/Scale.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include <wx/button.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/html/helpfrm.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/regex.h>
#include <wx/stopwatch.h>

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

namespace {

struct eWordsRead {
    int words = 0;
    int links = 0;
};

/// The page on view stands on the scheme's ground, and every word on it, plain, heading, table cell or link, stands
/// out 4.5:1 from that ground as the window draws it, screen by screen down the whole page.
eWordsRead expectPageReadsInTheScheme(const wxString& page)
{
    const std::string where = toUtf8(page) + (theDarkModeOn ? " dark" : " light");
    eWordsRead read;
    EXPECT_TRUE(waitUntil([&] { return theHelp.shownPage() == page; })) << where;
    wxHtmlWindow* html = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* viewer = dynamic_cast<wxHtmlHelpFrame*>(window))
            html = viewer->GetHelpWindow()->GetHtmlWindow();
    }
    if (!html || !html->GetInternalRepresentation()) {
        ADD_FAILURE() << where << ": no page on view";
        return read;
    }
    const eRgb ground = toRgb(kControlBackground());
    EXPECT_EQ(toRgb(html->GetBackgroundColour()), ground) << where;

    int unit = 1;
    html->GetScrollPixelsPerUnit(nullptr, &unit);
    unit = std::max(unit, 1);
    std::set<const wxHtmlCell*> seen;
    std::vector<std::string> faint;
    for (int screen = 0;; ++screen) {
        html->Scroll(0, screen * html->GetClientSize().y / unit);
        // GTK paints on its frame clock.
        const wxStopWatch watch;
        EXPECT_TRUE(waitUntil([&] { return watch.Time() > 100; }));
        const wxImage picture = captureWindow(html);
        if (!picture.IsOk()) {
            ADD_FAILURE() << where << ": no picture of the page";
            return read;
        }
        if (screen == 0)
            EXPECT_EQ((eRgb{picture.GetRed(2, 2), picture.GetGreen(2, 2), picture.GetBlue(2, 2)}), ground) << where;
        const wxRect inSight(html->GetClientSize());
        for (wxHtmlTerminalCellsInterator cell(html->GetInternalRepresentation()->GetFirstTerminal(), nullptr); cell;
             ++cell) {
            const auto* word = dynamic_cast<const wxHtmlWordCell*>(*cell);
            if (!word || seen.contains(word))
                continue;
            const wxString text = word->ConvertToText(nullptr);
            // A short word or a comma may be too thin for its glyphs to reach their colour anywhere.
            if (text.length() < 3 ||
                !std::all_of(text.begin(), text.end(), [](wxUniChar c) { return wxIsalnum(c) != 0; }))
                continue;
            const wxRect area(html->CalcScrolledPosition(word->GetAbsPos()),
                              wxSize(word->GetWidth(), word->GetHeight()));
            if (!inSight.Contains(area))
                continue;
            seen.insert(word);
            double most = 1;
            for (int y = area.GetTop(); y <= area.GetBottom(); ++y) {
                for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
                    most = std::max(
                        most,
                        contrastRatio({picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)}, ground));
            }
            ++read.words;
            read.links += word->GetLink() != nullptr;
            if (most < kLeastContrastOnLight)
                faint.push_back(toUtf8(text) + (word->GetLink() ? " (a link) " : " ") + std::to_string(most));
        }
        if (screen == 0)
            saveScreenshot(*html, "help-" + page.BeforeLast('.') + (theDarkModeOn ? "-dark" : "-light"));
        const int top = html->GetViewStart().y * unit;
        if (top + html->GetClientSize().y >= html->GetVirtualSize().y || screen > 100)
            break;
    }
    html->Scroll(0, 0);
    EXPECT_GE(read.words, 20) << where;
    EXPECT_THAT(faint, testing::IsEmpty()) << where;
    return read;
}

}  // namespace

TEST(Help, PagesTakeTheColoursOfTheSchemeAndReadInBoth)
{
    // Each page opened in one scheme, then shown again as the scheme changes under it. Links are on every page but
    // the shortcuts'.
    bool dark = true;
    for (const wxString page : {"index.html", "graph_log.html", "shortcuts.html"}) {
        for (int shown = 0; shown < 2; ++shown) {
            setColourScheme(dark);
            if (shown == 0)
                ASSERT_TRUE(showHelpTopic(nullptr, page));
            else
                theHelp.applyColourScheme();
            const eWordsRead read = expectPageReadsInTheScheme(page);
            if (page != "shortcuts.html")
                EXPECT_GT(read.links, 0) << page;
            dark = !dark;
        }
        dark = !dark;
    }
    setColourScheme(true);
    theHelp.reset();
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

namespace {

/// The numbers that a command prints, read as `base`.
std::vector<unsigned long> numbersPrinted(const std::string& command, const char* after, int base)
{
    std::vector<unsigned long> numbers;
    FILE* output = popen(command.c_str(), "r");
    std::array<char, 4096> line{};
    while (output && fgets(line.data(), line.size(), output)) {
        const char* at = after ? std::strstr(line.data(), after) : line.data();
        if (at && after)
            at += std::strlen(after);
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
        numbersPrinted("xdotool search --onlyvisible --name '^" + window.GetTitle().utf8_string() + "$'", nullptr, 10);
    return found.empty() ? 0 : found.front();
}

/// What the close button of the window's frame does, once the window manager has taken the window on.
void closeThroughTheWindowManager(const wxTopLevelWindow& window)
{
    ASSERT_TRUE(waitUntil([&] { return std::ranges::count(stackingOrder(), xWindowOf(window)) == 1; }));
    EXPECT_EQ(std::system(("wmctrl -F -c '" + window.GetTitle().utf8_string() + "'").c_str()), 0);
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

TEST(Help, OpenedFromADialogTheViewerHasItsSizeAtOnce)
{
    wxSize size;
    onNextDialog([&](wxDialog& dialog) {
        EXPECT_TRUE(showHelpTopic(&dialog, "video.html"));
        ASSERT_NE(viewerWindow(), nullptr);
        size = viewerWindow()->GetSize();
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

TEST(Help, AManualOpenedFromAModalDialogLeavesTheDialogFreeToEnd)
{
    // As in the program, the dialogs belong to a main window.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Frame");
    showAndWait(*frame);
    enum class eEnd { windowManager, code, cancelButton };
    for (const eEnd end : {eEnd::windowManager, eEnd::code, eEnd::cancelButton}) {
        SCOPED_TRACE(static_cast<int>(end));
        onNextDialog([&](wxDialog& dialog) {
            // Both take the input at once: the viewer closes through the window manager while the dialog runs.
            ASSERT_TRUE(showHelpTopic(&dialog, "maths_tree.html"));
            ASSERT_TRUE(dialog.IsModal());
            ASSERT_NE(viewerWindow(), nullptr);
            closeThroughTheWindowManager(*viewerWindow());
            EXPECT_TRUE(waitUntil([] { return !theHelp.isShown(); }));
            EXPECT_TRUE(dialog.IsModal());

            // Shown again, the viewer stays open while the dialog ends.
            ASSERT_TRUE(showHelpTopic(&dialog, "video.html"));
            ASSERT_TRUE(theHelp.isShown());
            switch (end) {
            case eEnd::windowManager: closeThroughTheWindowManager(dialog); break;
            case eEnd::code: dialog.EndModal(wxID_CANCEL); break;
            case eEnd::cancelButton: pressButton(dialog, wxID_CANCEL); break;
            }
        });
        wxDialog dialog(frame, wxID_ANY, "Dialog");
        new wxButton(&dialog, wxID_CANCEL);
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        EXPECT_TRUE(theHelp.isShown());
        EXPECT_EQ(theHelp.shownPage(), "video.html");
    }
    theHelp.reset();
    frame->Destroy();
}

TEST(Help, OpenedFromADialogOverAFullScreenFrameTheManualLiesAboveBoth)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Frame");
    showAndWait(*frame);
    frame->ShowFullScreen(true);
    ASSERT_TRUE(waitUntil([&] { return frame->IsFullScreen(); }));

    // Opened afresh, and opened before from the frame, the manual then lying below it.
    for (const bool openedBefore : {false, true}) {
        SCOPED_TRACE(openedBefore);
        if (openedBefore) {
            ASSERT_TRUE(showHelpTopic(frame, "index.html"));
            frame->Raise();
            ASSERT_TRUE(waitUntil([&] {
                const std::vector<unsigned long> stacking = stackingOrder();
                return !stacking.empty() && stacking.back() == xWindowOf(*frame);
            }));
        }
        std::vector<unsigned long> stacking;
        unsigned long viewer = 0;
        unsigned long shownDialog = 0;
        unsigned long shownFrame = 0;
        const auto position = [&](unsigned long window) {
            return std::ranges::find(stacking, window) - stacking.begin();
        };
        onNextDialog([&](wxDialog& dialog) {
            EXPECT_TRUE(showHelpTopic(&dialog, "video.html"));
            ASSERT_NE(viewerWindow(), nullptr);
            // The window manager restacks the three windows one after the other.
            EXPECT_TRUE(waitUntil([&] {
                viewer = xWindowOf(*viewerWindow());
                shownDialog = xWindowOf(dialog);
                shownFrame = xWindowOf(*frame);
                stacking = stackingOrder();
                return viewer != 0 && !stacking.empty() && stacking.back() == viewer &&
                       position(shownDialog) > position(shownFrame);
            }));
            saveScreenshot(*frame, openedBefore ? "help-over-full-screen-again" : "help-over-full-screen");
            pressButton(dialog, wxID_CANCEL);
        });
        wxDialog dialog(frame, wxID_ANY, "Dialog");
        new wxButton(&dialog, wxID_CANCEL);
        dialog.ShowModal();

        EXPECT_GT(position(shownDialog), position(shownFrame));
        EXPECT_GT(position(viewer), position(shownDialog));
        theHelp.reset();
    }
    frame->Destroy();
}

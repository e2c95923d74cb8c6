#include "UI/Theme/WindowTools.h"

#include "Engine/Base/Trace.h"
#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Files/WindowCapture.h"
#include "UI/Messages/ErrorWindow.h"
#include "UI/Messages/GuiNotifier.h"
#include "UI/Theme/DebugAids.h"
#include "UI/Theme/ListKeyGuard.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

using testing::HasSubstr;

TEST(WindowTools, TextEntryChangesTheValueOnlyOnOk)
{
    wxString value = "old";
    for (const int button : {wxID_CANCEL, wxID_OK}) {
        onNextDialog([button](wxDialog& dialog) {
            typeText("abcdefg");
            pressButton(dialog, button);
        });
        EXPECT_EQ(textEntryDialog(value, "Name:", "Rename", nullptr, 5), button == wxID_OK);
        EXPECT_EQ(value, button == wxID_OK ? "abcde" : "old");
    }
}

TEST(WindowTools, SelectOneListItem)
{
    auto* list = new wxListCtrl(new wxFrame(nullptr, wxID_ANY, "List"), wxID_ANY, {}, {200, 200}, wxLC_LIST);
    EXPECT_EQ(listFirstSelected(list), -1);
    for (int i = 0; i < 4; ++i)
        list->SetItemState(list->InsertItem(i, "item"), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);

    listSelectOnly(list, 2, true);
    EXPECT_EQ(listFirstSelected(list), 2);
    EXPECT_EQ(list->GetSelectedItemCount(), 1);
    listSelectOnly(list, 4, true);
    EXPECT_EQ(listFirstSelected(list), -1);
}

TEST(WindowCapture, ExportsWhatAWindowAndItsChildrenPaint)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Capture");
    auto* pane = new wxPanel(new wxPanel(frame), wxID_ANY, {30, 20}, {100, 80});
    pane->SetBackgroundColour(*wxBLUE);
    auto* child = new wxWindow(pane, wxID_ANY, {50, 40}, {50, 40});
    child->Bind(wxEVT_PAINT, [child](wxPaintEvent&) {
        wxPaintDC dc(child);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
    });
    showAndWait(*frame);

    const wxString startFolder = wxGetCwd();
    wxString typed = sandbox().path("pane");
    setFileChooser([&](eFileRequest&) { return std::vector{typed}; });
    exportWindowToPng(frame, pane);
    EXPECT_EQ(wxGetCwd(), wxFileName(typed).GetPath());
    wxSetWorkingDirectory(startFolder);

    const wxImage picture(typed + ".png");
    ASSERT_EQ(picture.GetSize(), wxSize(100, 80));
    EXPECT_EQ(picture.GetBlue(49, 39), 255);
    EXPECT_EQ(picture.GetRed(50, 40), 255);

    EXPECT_FALSE(savePng(picture, sandbox().path("missing/pane.png")));
    EXPECT_THAT(sandbox().user.messages, testing::ElementsAre(HasSubstr("pane.png' could not be saved.")));
}

TEST(DebugAids, DescribeWindowsAndEvents)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Frame");
    auto* panel = new wxPanel(frame, wxID_ANY, {1, 2}, {300, 40});
    EXPECT_EQ(classNameOf(new wxButton(panel, wxID_OK)), "wxFrame.wxPanel.wxButton");
    EXPECT_EQ(classNameOf(nullptr), "<null>");

    panel->Disable();
    openTraceFile(sandbox().path("trace"));
    dumpWindowTree(frame, [panel](const wxWindow& window) {
        return &window == panel ? std::optional<wxString>("Histogram") : std::nullopt;
    });
    filterEvent(wxIdleEvent());
    filterEvent(wxCommandEvent(wxEVT_BUTTON));
    openTraceFile({});
    EXPECT_THAT(fileContent(sandbox().path("trace")),
                testing::EndsWith("panel - Histogram (1,2   300,40) DISABLED\n===============================\n"
                                  "filterEvent: eventType=wxEVT_BUTTON\n"));
}

TEST(ErrorWindow, CollectsText)
{
    eErrorWindow window(nullptr, wxID_ANY, "Errors", wxDefaultPosition, {500, 300});
    window.appendText("stale");
    window.setText("first\n");
    window.appendText("second");
    showAndWait(window);
    saveScreenshot(window, "errors");
    EXPECT_EQ(findChildren<wxTextCtrl>(window).at(0)->GetValue(), "first\nsecond");
    EXPECT_TRUE(window.GetClientRect().Contains(window.FindWindow(wxID_OK)->GetRect()));
}

TEST(GuiNotifier, ShowsProgressUntilItIsDroppedAndReportsCancel)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Main");
    showAndWait(*frame);
    setMainWindow(frame);

    std::unique_ptr<eProgress> progress = eGuiNotifier().beginProgress("Loading", "run.vdxlog", INT_MAX, true);
    EXPECT_TRUE(progress->update(INT_MAX, "Computing math channels"));
    wxDialog& dialog = *findChildren<wxDialog>(*frame).at(0);
    saveScreenshot(dialog, "progress");
    EXPECT_TRUE(isProgressRunning() && dialog.IsShown() && !frame->IsEnabled());

    pressButton(dialog, wxID_CANCEL);
    EXPECT_FALSE(progress->update(0));
    progress.reset();
    EXPECT_FALSE(isProgressRunning());
    EXPECT_TRUE(frame->IsEnabled());

    delete frame;
    EXPECT_EQ(mainWindow(), nullptr);
}

TEST(GuiNotifier, ReturnsTheButtonPressed)
{
    onNextDialog([](wxDialog&) {
        xdotool("search --sync --onlyvisible --name Question windowactivate --sync >/dev/null");
        pressKeys("alt+n");
    });
    EXPECT_EQ(eGuiNotifier().messageBox("Sure?", "Question", wxYES_NO | wxCANCEL), wxNO);
}

namespace {

/// Where the shown window of that title lies on the screen, with its frame; empty while there is none.
wxRect shownRect(const std::string& title)
{
    const std::string command = "w=$(xdotool search --onlyvisible --name '^" + title +
                                "$' | head -n 1); [ -n \"$w\" ] && xwininfo -id $w | awk '/Absolute upper-left X:/ "
                                "{x=$4} /Absolute upper-left Y:/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END "
                                "{print x, y, w, h}'";
    wxRect rect;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%d %d %d %d", &rect.x, &rect.y, &rect.width, &rect.height) != 4)
            rect = {};
        pclose(pipe);
    }
    return rect;
}

/// The window manager's title bar, above a window's rectangle.
constexpr int kTitleBar = 30;

/// Within the screen and in its middle, with room above for the title bar.
bool isCentredOnScreen(const wxRect& shown)
{
    const wxRect screen(wxGetDisplaySize());
    const wxPoint middle = shown.GetPosition() + shown.GetSize() / 2;
    return !shown.IsEmpty() && screen.Contains(shown) && std::abs(middle.x - screen.width / 2) <= kTitleBar &&
           std::abs(middle.y - screen.height / 2) <= kTitleBar;
}

/// Shows the box and answers it once it is shown centred within the screen, or after the wait gives up; where it
/// lay.
wxRect shownBox(const wxString& text, const std::string& title, bool asked = false)
{
    wxRect shown;
    onNextDialog([&](wxDialog&) {
        xdotool("search --sync --onlyvisible --name '^" + title + "$' windowactivate --sync >/dev/null");
        (void)waitUntil([&] {
            shown = shownRect(title);
            return isCentredOnScreen(shown);
        });
        pressKeys("Return");
    });
    if (asked) {
        // A question of the program's own, with buttons of its own, as a formula's list of errors asks.
        wxMessageDialog question(nullptr, text, title, wxOK | wxCANCEL);
        question.SetOKCancelLabels("Edit", "Skip");
        EXPECT_EQ(showFittedBox(question), wxOK);
    } else {
        EXPECT_EQ(eGuiNotifier().messageBox(text, title, wxOK), wxOK);
    }
    return shown;
}

}  // namespace

TEST(GuiNotifier, ABoxOfManyLongLinesOrALongPathFitsOnTheScreen)
{
    // GTK would wrap each line at a few dozen letters, and the box would grow below the screen; lines more than the
    // screen holds scroll.
    wxString lines = "These files could not be opened.\n";
    for (int line = 0; line < 80; ++line)
        lines << "\n/projects/season/round " << line << "/" << wxString('x', 80) << ".vdxlog: not found";
    // GTK would break a line only between words, and the box would be as wide as the path.
    wxString path = "The bookmarks and lap settings in '";
    for (int folder = 0; folder < 30; ++folder)
        path << "/Round_" << folder << "_Free_Practice_Wet";
    path << "/run.tmdata' could not be read: the log is shown without them.";
    struct eCase {
        wxString text;
        std::string title;
        bool asked = false;
    };
    for (const auto& [text, title, asked] : {eCase{lines, "Tall"}, eCase{path, "Wide"}, eCase{lines, "Asked", true}}) {
        SCOPED_TRACE(title);
        const wxRect shown = shownBox(text, title, asked);
        // Within nine tenths of the screen's width, with a letter to spare: a box as wide as the screen may have
        // been cut to it by the window manager.
        EXPECT_FALSE(shown.IsEmpty());
        EXPECT_TRUE(wxRect(wxGetDisplaySize()).Contains(shown));
        EXPECT_LE(shown.width, wxGetDisplaySize().x * 9 / 10 + 16)
            << shown.x << ", " << shown.y << ", " << shown.width << " x " << shown.height;
        // With its title bar on the screen too: a box as tall as the screen would have it above the top.
        EXPECT_TRUE(isCentredOnScreen(shown))
            << shown.x << ", " << shown.y << ", " << shown.width << " x " << shown.height;
    }
}

TEST(ListKeyGuard, AKeyInAListWithoutRoomForARowIsDroppedAndElsewhereItMoves)
{
    const eListKeyGuard guard;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Lists", {}, {400, 400});
    auto* panel = new wxPanel(frame);
    // To the window inside the list that takes its keys.
    const auto press = [](wxListCtrl& list, int key) {
        for (wxWindow* inner : list.GetChildren()) {
            if (!inner->AcceptsFocus())
                continue;
            wxKeyEvent event(wxEVT_CHAR);
            event.m_keyCode = key;
            event.SetEventObject(inner);
            inner->GetEventHandler()->ProcessEvent(event);
        }
    };
    for (const long style : {wxLC_REPORT, wxLC_LIST}) {
        for (const int rows : {0, 5}) {
            for (const wxSize size : {wxSize(120, 2), wxSize(2, 2), wxSize(300, 300)}) {
                auto* list = new wxListCtrl(panel, wxID_ANY, {}, size, style);
                if (style == wxLC_REPORT)
                    list->AppendColumn("Lap");
                for (int row = 0; row < rows; ++row)
                    list->InsertItem(row, wxString::Format("lap %d", row + 1));
                showAndWait(*frame);
                if (rows > 0) {
                    listSelectOnly(list, 0, false);
                    list->SetItemState(0, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
                }
                for (const int key : {int{'l'}, int{WXK_PAGEDOWN}, int{WXK_END}, int{WXK_DOWN}})
                    press(*list, key);
                // A list of rows without room for one drops them; beside each other in columns, one fits.
                const bool roomy = size.y > 100;
                if (roomy || style == wxLC_REPORT) {
                    EXPECT_EQ(listFirstSelected(list), roomy && rows > 0 ? rows - 1
                                                       : rows > 0        ? 0
                                                                         : -1)
                        << "style " << style << ", rows " << rows << ", " << size.x << "x" << size.y;
                }
                list->Destroy();
            }
        }
    }
    frame->Destroy();
}

TEST(WindowTools, AMenuTellsTheItemChosenAndNothingOfAWindowThatWentWhileItWasOpen)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Menus", {}, {300, 300});
    for (const bool closesPane : {false, true}) {
        auto* pane = new wxPanel(frame, wxID_ANY, {}, {300, 300});
        showAndWait(*frame);
        wxMenu menu;
        menu.Append(wxID_HIGHEST + 1, "First");
        menu.Append(wxID_HIGHEST + 2, "Second");
        // What runs while the menu is open: the keys go to it, and then the pane goes, as a project opened from a box
        // that came up meanwhile closes the panes.
        frame->CallAfter([pane, closesPane] {
            if (!closesPane) {
                wxExecute("xdotool key Down Down Return", wxEXEC_ASYNC);
                return;
            }
            wxExecute("xdotool key Escape", wxEXEC_SYNC);
            pane->Destroy();
        });
        const std::optional<int> choice = popupMenuChoice(*pane, menu, {20, 20});
        if (closesPane) {
            EXPECT_FALSE(choice.has_value());
        } else {
            EXPECT_EQ(choice, wxID_HIGHEST + 2);
            pane->Destroy();
        }
    }
    frame->Destroy();
}

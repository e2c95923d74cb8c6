#include "Tools/TestRunner.h"
#include "Engine/Base/Text.h"
#include "Support/Gui/Windows.h"

#include <gmock/gmock.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>

using namespace testing;
using enum eTestCode;

namespace {

class TestRunner : public Test {
protected:
    void SetUp() override { wxTheApp->Bind(wxEVT_IDLE, &TestRunner::onIdle, this); }
    void TearDown() override { wxTheApp->Unbind(wxEVT_IDLE, &TestRunner::onIdle, this); }
    void onIdle(wxIdleEvent&) { runner.dispatchFromMainThread(); }

    /// Runs the script, then `Exit`, and gives the report.
    std::string run(const std::function<void()>& script)
    {
        std::string report;
        // Announced once the script's own dialogs are over.
        const auto awaitResults = [&](wxCommandEvent&) { expectResults(report); };
        frame->Bind(wxEVT_MENU, awaitResults, wxID_LAST);
        runner.startTest({{"script", {[&](eTestRunner&) {
                               script();
                               runner.post({.code = CustomCommand, .target = frame, .intArg = wxID_LAST});
                               runner.post({.code = Exit});
                           }}}});
        EXPECT_TRUE(waitUntil([&] { return !report.empty(); }));
        frame->Unbind(wxEVT_MENU, awaitResults, wxID_LAST);
        runner.endTest();
        return report;
    }

    static void expectResults(std::string& report)
    {
        onNextDialog([&report](wxDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "eTestExplorer");
            report = toUtf8(findChildren<wxTextCtrl>(dialog).front()->GetValue());
            dialog.EndModal(wxID_OK);
        });
    }

    /// A command of the frame, for a script to post.
    eTestCommand commandFor(const std::function<void()>& action)
    {
        frame->Bind(
            wxEVT_MENU, [action](wxCommandEvent&) { action(); }, ++lastId);
        return {.code = CustomCommand, .target = frame, .intArg = lastId};
    }

    /// The dialog is left for the script to close.
    static int showForScript(wxDialog& dialog)
    {
        onNextDialog([](wxDialog&) {});
        return dialog.ShowModal();
    }

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Runner");
    int lastId = wxID_HIGHEST;
    eTestRunner runner;
};

}  // namespace

TEST_F(TestRunner, CommandsOfTheWorkerRunOnTheGuiThread)
{
    auto* text = new wxTextCtrl(frame, wxID_ANY);
    auto* box = new wxCheckBox(frame, wxID_ANY, "Box");
    auto* choice = new wxChoice(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSplit("a,b", ','));
    auto* spin = new wxSpinCtrl(frame);
    auto* realSpin = new wxSpinCtrlDouble(frame);
    realSpin->SetDigits(1);
    auto* list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    list->AppendColumn("A");
    list->AppendColumn("B");
    list->SetItem(list->InsertItem(0, "left"), 1, "right");
    showAndWait(*frame);
    text->SetFocus();
    bool checkedOnGuiThread = false;
    box->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent&) { checkedOnGuiThread = wxIsMainThread() && box->GetValue(); });
    std::atomic<bool> typed = false;
    text->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { typed = text->GetValue().Contains("X"); });

    const std::string report = run([&] {
        EXPECT_FALSE(wxIsMainThread());
        runner.post({.code = SetText, .target = text, .textArg = "lap"});
        runner.post({.code = SimulateChar, .intArg = 'x', .intArg2 = wxMOD_SHIFT});
        for (int tries = 0; !typed && tries < 500; ++tries)
            wxMilliSleep(10);
        runner.post({.code = SetCheckBox, .target = box, .intArg = 1});
        runner.post({.code = SetChoiceSelection, .target = choice, .intArg = 1});
        runner.post({.code = SetSpinCtrl, .target = spin, .intArg = 7});
        runner.post({.code = SetSpinCtrlDouble, .target = realSpin, .doubleArg = 2.5});
        EXPECT_EQ(runner.post({.code = GetListCtrlItem, .target = list, .intArg2 = 1}).text, "right");
        EXPECT_FALSE(runner.post({.code = CheckHidden, .target = list}).hidden);
    });

    EXPECT_THAT(report, MatchesRegex("\ntotalTime: [0-9.]+ seconds\n\n\n   OKAY\n\n"));
    EXPECT_TRUE(checkedOnGuiThread);
    EXPECT_THAT(toUtf8(text->GetValue()), AnyOf("Xlap", "lapX"));
    EXPECT_EQ(choice->GetSelection(), 1);
    EXPECT_EQ(spin->GetValue(), 7);
    EXPECT_EQ(realSpin->GetValue(), 2.5);
}

TEST_F(TestRunner, ChecksAndAnswersMessageBoxes)
{
    std::vector<int> answers;
    eTestCommand ask = commandFor(
        [&] { answers.push_back(wxMessageDialog(frame, "Save?", "", wxYES_NO | wxCANCEL | wxCENTRE).ShowModal()); });
    const std::string report = run([&] {
        runner.post(ask);
        for (const eExpectedMessageBox& expected : {eExpectedMessageBox{"Save?", wxYES_NO | wxCANCEL, wxID_YES},
                                                    {"Quit?", wxYES_NO | wxCANCEL, wxID_YES},
                                                    {"Save?", wxOK, wxID_OK}}) {
            ask.expectedBox = expected;
            runner.post(ask);
        }
    });

    EXPECT_THAT(answers, ElementsAre(wxID_CANCEL, wxID_YES, wxID_CANCEL, wxID_CANCEL));
    EXPECT_THAT(report, StartsWith("FAILED: MessageBox not expected: Save?\n"
                                   "FAILED: MessageBox message does not match. Expected: 'Quit?', observed: 'Save?'\n"
                                   "FAILED: MessageBox style does not match. Expected: 0x4, observed: 0x1A.\n"));
    EXPECT_THAT(report, EndsWith("\n3 ERRORS\n\n"));
    EXPECT_THAT(run([] {}), AllOf(Not(HasSubstr("FAILED")), HasSubstr("OKAY")));
}

namespace {

/// Goes on handling idle passes for a while after it has ended, as the loop of a closing dialog may.
class eLingeringDialog : public wxDialog {
public:
    using wxDialog::wxDialog;

    void EndModal(int code) override
    {
        wxDialog::EndModal(code);
        for (int pass = 0; pass < 20; ++pass) {
            wxTheApp->ProcessIdle();
            wxMilliSleep(5);
        }
    }
};

}  // namespace

TEST_F(TestRunner, AWatchedDialogWaitsForDismissWhateverClosedBefore)
{
    wxDialog watched(frame, wxID_ANY, "Watched");
    eLingeringDialog inner(&watched, wxID_ANY, "Inner");
    auto* ok = new wxButton(&watched, wxID_OK);
    std::atomic<int> watchedResult = 0;
    int innerResult = 0;
    const eTestCommand open = commandFor([&] { watchedResult = showForScript(watched); });
    const eTestCommand openInner = commandFor([&] { innerResult = showForScript(inner); });

    const std::string report = run([&] {
        runner.post(open);
        EXPECT_EQ(runner.post({.code = GetTopDialog}).window, &watched);
        runner.post({.code = WatchDialog, .target = &watched});
        runner.post(openInner);
        EXPECT_TRUE(runner.post({.code = Dismiss, .target = &inner, .intArg = wxID_NO}).hidden);
        // Reaches the watched dialog only once the inner one is gone, though sent while its loop still runs.
        runner.post({.code = ClickButton, .target = ok});
        while (runner.post({.code = Nop}).dispatchedAtIdle)
            wxMilliSleep(10);
        runner.post(openInner);  // ignored
        EXPECT_EQ(watchedResult, 0);
        EXPECT_FALSE(runner.post({.code = Dismiss, .target = &watched}).dispatchedAtIdle);
    });

    EXPECT_EQ(watchedResult, wxID_OK);
    EXPECT_EQ(innerResult, wxID_NO);
    EXPECT_THAT(report, AllOf(StartsWith("FAILED: dialog-closed-by-dismiss\n"), EndsWith("\n1 ERROR\n\n")));
}

TEST_F(TestRunner, ExitEndsTheWaitForAWatchedDialog)
{
    wxDialog dialog(frame, wxID_ANY, "Watched");
    std::string report;
    const eTestCommand close = commandFor([&] {
        expectResults(report);
        dialog.EndModal(wxID_OK);
    });
    runner.startTest({{"exit", {[&](eTestRunner&) {
                           runner.post({.code = WatchDialog, .target = &dialog});
                           runner.post(close);
                           while (runner.post({.code = Nop}).dispatchedAtIdle)
                               wxMilliSleep(10);
                           runner.post({.code = Exit});
                           runner.post({.code = Nop});  // must not hold up the end
                       }}}});
    runner.startTest({{"second", {[](eTestRunner&) { ADD_FAILURE(); }}}});

    EXPECT_EQ(showForScript(dialog), wxID_OK);
    EXPECT_FALSE(runner.isRunning());
    EXPECT_THAT(report, HasSubstr("OKAY"));
}

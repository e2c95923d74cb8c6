#include "Tools/TestRunner.h"

#include "Engine/Base/Trace.h"
#include "Platform/Clock.h"
#include "Platform/Processor.h"
#include "UI/Messages/ErrorWindow.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/WindowTools.h"

#include <wx/app.h>
#include <wx/listctrl.h>

eTestRunner theTestRunner;

namespace {

constexpr int kResultsWidth = 1000;
constexpr int kResultsHeight = 800;

void finishTestRunner(eTestRunner& runner)
{
    runner.endTest();
    eErrorWindow window(mainWindow(), wxID_ANY, "eTestExplorer", wxDefaultPosition, {kResultsWidth, kResultsHeight});
    centreInWorkArea(&window);
    runner.showResults(window);
}

}  // namespace

void startTestRunner()
{
    theTestRunner.startTest({eGuiTest()});
}

void eTestRunner::startTest(std::vector<eGuiTest> tests)
{
    if (m_running)
        return;
    debugTrace("E theTestRunner.startTest()\n");
    m_running = true;
    m_stopping = false;
    m_errorCount = 0;
    m_startCounter = performanceCounter();
    m_hook.Register();
    m_tests = std::move(tests);
    m_worker = std::thread(&eTestRunner::runScripts, this);
    debugTrace("L theTestRunner.startTest()\n");
}

void eTestRunner::runScripts()
{
    setCurrentThreadName("testRunner");
    for (const eGuiTest& test : m_tests) {
        for (const auto& script : test.scripts)
            script(*this);
    }
}

void eTestRunner::endTest()
{
    if (!m_running)
        return;
    debugTrace("E theTestRunner.endTest()\n");
    stopWorker();
    m_hook.stop();
    for (const eGuiTest& test : std::exchange(m_tests, {}))
        debugTrace("testing '%s'\n", test.name);
    reportTotals();
    m_running = false;
    debugTrace("L theTestRunner.endTest()\n");
}

void eTestRunner::stopWorker()
{
    {
        const std::scoped_lock lock(m_commandLock);
        m_stopping = true;
        m_command.reset();
    }
    m_done.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

// Commands

eTestResult eTestRunner::post(const eTestCommand& command)
{
    std::unique_lock lock(m_commandLock);
    if (m_stopping)
        return {};
    m_command = command;
    m_result.reset();
    wxWakeUpIdle();
    m_done.wait(lock, [this] { return m_result || m_stopping; });
    return m_result.value_or(eTestResult());
}

std::optional<eTestCommand> eTestRunner::takeCommand()
{
    const std::scoped_lock lock(m_commandLock);
    return std::exchange(m_command, std::nullopt);
}

bool eTestRunner::dispatchFromMainThread(wxDialog* closingDialog)
{
    const bool atIdle = !closingDialog;
    if (!m_running || (atIdle && m_hook.dialogIsClosing()))
        return false;
    const std::optional<eTestCommand> command = takeCommand();
    if (!command)
        return false;
    if (command->code != eTestCode::WatchDialog)
        debugTrace("dispatchFromMainThread: %s\n", testCommandName(command->code));
    m_hook.setExpectation(command->expectedBox);

    eTestResult result = answer(*command, atIdle);
    {
        const std::scoped_lock lock(m_commandLock);
        m_result = std::move(result);
    }
    m_done.notify_all();

    // These may run an event loop of their own, in which the script's next commands are dispatched.
    if (command->code == eTestCode::Exit)
        finishTestRunner(*this);
    else if (atIdle && isInputCommand(command->code) && !simulateInput(*command))
        reportWrongTarget(*command);
    return !atIdle && command->code == eTestCode::Dismiss;
}

/// The part of a command that the script waits for.
eTestResult eTestRunner::answer(const eTestCommand& command, bool atIdle)
{
    eTestResult result{.dispatchedAtIdle = atIdle};
    const auto isHidden = [&] { return command.target && !command.target->IsShown(); };
    switch (command.code) {
    case eTestCode::GetTopDialog: result.window = m_hook.topDialog(); break;
    case eTestCode::WatchDialog: m_hook.watchDialog(command.target); break;
    case eTestCode::Dismiss:
        if (atIdle)
            dismiss(command);
        result.window = command.target;
        result.hidden = isHidden();
        break;
    case eTestCode::CheckHidden:
        result.window = command.target;
        result.hidden = atIdle && isHidden();
        break;
    case eTestCode::GetListCtrlItem:
        result.window = command.target;
        if (const auto* list = dynamic_cast<wxListCtrl*>(command.target))
            result.text = list->GetItemText(command.intArg, command.intArg2);
        else
            reportWrongTarget(command);
        break;
    default: break;
    }
    return result;
}

/// The script should have closed the dialog as a user would.
void eTestRunner::dismiss(const eTestCommand& command)
{
    m_hook.unwatchDialog(command.target);
    reportFailure("dialog-closed-by-dismiss");
    if (auto* dialog = dynamic_cast<wxDialog*>(command.target); dialog && dialog->IsModal())
        dialog->EndModal(command.intArg);
}

// The report

void eTestRunner::reportLine(const wxString& text)
{
    const std::scoped_lock lock(m_reportLock);
    m_report += text + "\n";
}

void eTestRunner::reportFailure(const wxString& text)
{
    const std::scoped_lock lock(m_reportLock);
    m_report += "FAILED: " + text + "\n";
    ++m_errorCount;
}

void eTestRunner::reportWrongTarget(const eTestCommand& command)
{
    reportFailure(formatText("%s cannot be applied to its target", testCommandName(command.code)));
}

void eTestRunner::reportTotals()
{
    reportLine(formatText("\ntotalTime: %.2f seconds\n", secondsSince(m_startCounter)));
    reportLine({});
    reportLine(m_errorCount == 0 ? wxString("   OKAY")
                                 : formatText("%i %s", m_errorCount, m_errorCount == 1 ? "ERROR" : "ERRORS"));
    reportLine({});
}

void eTestRunner::showResults(eErrorWindow& window)
{
    {
        const std::scoped_lock lock(m_reportLock);
        window.appendText(std::exchange(m_report, {}));
        m_errorCount = 0;
    }
    window.ShowModal();
}

// Lets test scripts drive the running program. They run on a worker thread, and so carry on while a dialog is modal;
// each thing that they want done is handed to the GUI thread, one command at a time.
#pragma once

#include "Tools/TestRunnerModalHook.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class eErrorWindow;

struct eGuiTest {
    wxString name;
    std::vector<std::function<void(eTestRunner&)>> scripts;
};

class eTestRunner {
public:
    ~eTestRunner() { stopWorker(); }

    // For the GUI thread

    /// Does nothing during a run. A run lasts until a script posts `Exit`, or until `endTest`.
    void startTest(std::vector<eGuiTest> tests);
    [[nodiscard]] bool isRunning() const { return m_running; }

    /// Carries out the waiting command, if there is one. The application calls it when idle, and the hook with the
    /// watched dialog that is closing. True when the command lets that dialog go.
    bool dispatchFromMainThread(wxDialog* closingDialog = nullptr);

    /// Waits for the scripts, whose further commands are dropped, and completes the report.
    void endTest();

    /// Shows the report modally, and empties it.
    void showResults(eErrorWindow& window);

    // For the scripts

    /// Waits until the command is carried out; for input only until it begins, since it may open a modal dialog.
    eTestResult post(const eTestCommand& command);
    [[nodiscard]] bool expectedBoxHasCome() const { return m_hook.handled(); }

    // For both

    void reportLine(const wxString& text);
    void reportFailure(const wxString& text);

private:
    void runScripts();
    void stopWorker();
    [[nodiscard]] std::optional<eTestCommand> takeCommand();
    [[nodiscard]] eTestResult answer(const eTestCommand& command, bool atIdle);
    void dismiss(const eTestCommand& command);
    void reportWrongTarget(const eTestCommand& command);
    void reportTotals();

    bool m_running = false;
    std::int64_t m_startCounter = 0;
    std::vector<eGuiTest> m_tests;
    std::thread m_worker;
    eTestRunnerModalHook m_hook{*this};

    std::mutex m_commandLock;  ///< for these four
    std::condition_variable m_done;
    std::optional<eTestCommand> m_command;
    std::optional<eTestResult> m_result;
    bool m_stopping = false;

    std::mutex m_reportLock;  ///< for these two
    wxString m_report;
    int m_errorCount = 0;
};

extern eTestRunner theTestRunner;

/// The main frame's command. The program itself holds no scripts: a developer lists them here.
void startTestRunner();

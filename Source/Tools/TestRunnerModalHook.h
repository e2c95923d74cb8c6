// Sees every modal dialog of a GUI test run: checks and answers the message boxes, and holds watched dialogs back.
#pragma once

#include "Tools/TestCommand.h"

#include <atomic>
#include <vector>

#include <wx/modalhook.h>

class eTestRunner;
class wxEventLoopBase;
class wxMessageDialogBase;

/// For the GUI thread only, except `handled`.
class eTestRunnerModalHook : public wxModalDialogHook {
public:
    explicit eTestRunnerModalHook(eTestRunner& runner) : m_runner(runner) {}

    void setExpectation(const std::optional<eExpectedMessageBox>& expected);

    /// Whether a box has come since the expectation was set, matching or not.
    [[nodiscard]] bool handled() const { return m_handled; }

    /// The last that was opened, other than a message box; none once any has closed.
    [[nodiscard]] wxDialog* topDialog() const { return m_topDialog; }

    void watchDialog(const wxWindow* dialog) { m_watched.push_back(dialog); }
    void unwatchDialog(const wxWindow* dialog) { std::erase(m_watched, dialog); }

    /// Unregisters, and forgets the dialogs and the expectation.
    void stop();

    /// Whether the innermost modal dialog has ended but its event loop has not yet returned. Input carried out then
    /// would be meant for the dialog below it, whose own ending the toolkit cannot take from inside that loop.
    [[nodiscard]] bool dialogIsClosing();

private:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

    int answerMessageBox(const wxMessageDialogBase& box);

    eTestRunner& m_runner;
    std::optional<eExpectedMessageBox> m_expected;
    std::atomic<bool> m_handled = false;
    wxDialog* m_topDialog = nullptr;
    std::vector<const wxWindow*> m_watched;  ///< a stack

    struct eOpenDialog {
        wxDialog* dialog;
        wxEventLoopBase* outerLoop;  ///< the loop that was running when it opened
    };
    std::vector<eOpenDialog> m_open;  ///< a stack
};

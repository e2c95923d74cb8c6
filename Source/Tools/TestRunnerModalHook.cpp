#include "Tools/TestRunnerModalHook.h"

#include "Engine/Base/Trace.h"
#include "Tools/TestRunner.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace {

constexpr int kPollMilliseconds = 50;

/// The button that does the least harm; none lets the box be shown.
int wayOut(long style)
{
    constexpr std::pair<long, int> kButtons[] = {
        {wxCANCEL, wxID_CANCEL}, {wxNO, wxID_NO}, {wxOK, wxID_OK}, {wxYES, wxID_YES}, {wxHELP, wxID_HELP}};
    for (const auto& [flag, id] : kButtons) {
        if (style & flag)
            return id;
    }
    return wxID_NONE;
}

}  // namespace

void eTestRunnerModalHook::setExpectation(const std::optional<eExpectedMessageBox>& expected)
{
    m_expected = expected;
    m_handled = false;
}

void eTestRunnerModalHook::stop()
{
    Unregister();
    m_expected.reset();
    m_topDialog = nullptr;
    m_watched.clear();
    m_open.clear();
}

bool eTestRunnerModalHook::dialogIsClosing()
{
    while (!m_open.empty() && !m_open.back().dialog->IsModal()) {
        if (wxEventLoopBase::GetActive() != m_open.back().outerLoop)
            return true;
        m_open.pop_back();  // another hook kept it from being shown
    }
    return false;
}

int eTestRunnerModalHook::Enter(wxDialog* dialog)
{
    debugTrace("eTestRunnerModalHook::Enter: %s\n", dialog->GetLabel());
    if (const auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
        return answerMessageBox(*box);
    m_topDialog = dialog;
    m_open.push_back({dialog, wxEventLoopBase::GetActive()});
    return wxID_NONE;
}

int eTestRunnerModalHook::answerMessageBox(const wxMessageDialogBase& box)
{
    const long style = box.GetMessageDialogStyle() & ~wxCENTRE;
    const wxString message = box.GetMessage();
    m_handled = m_expected.has_value();
    if (!m_expected)
        m_runner.reportFailure("MessageBox not expected: " + message);
    else if (message != m_expected->message)
        m_runner.reportFailure(formatText("MessageBox message does not match. Expected: '%s', observed: '%s'",
                                          m_expected->message, message));
    else if (style != m_expected->style)
        m_runner.reportFailure(
            formatText("MessageBox style does not match. Expected: 0x%lX, observed: 0x%lX.", m_expected->style, style));
    else
        return m_expected->answer;
    return wayOut(style);
}

void eTestRunnerModalHook::Exit(wxDialog* dialog)
{
    m_topDialog = nullptr;
    std::erase_if(m_open, [dialog](const eOpenDialog& open) { return open.dialog == dialog; });
    wxWakeUpIdle();  // for a command that was held back while the dialog closed
    if (!m_watched.empty() && m_watched.back() == dialog) {
        debugTrace("eTestRunnerModalHook::Exit: startingSpin: %s\n", dialog->GetLabel());
        while (!m_runner.dispatchFromMainThread(dialog) && m_runner.isRunning())
            wxMilliSleep(kPollMilliseconds);
        unwatchDialog(dialog);
    }
    debugTrace("eTestRunnerModalHook::Exit: %s\n", dialog->GetLabel());
}

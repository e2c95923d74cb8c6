#include "UI/Theme/GuiNotifier.h"

#include "Engine/Base/AppInfo.h"
#include "Engine/Base/Trace.h"
#include "Platform/Clock.h"
#include "UI/Theme/DialogLayout.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"

#include <wx/msgdlg.h>
#include <wx/progdlg.h>

namespace {

int theProgressDepth = 0;

/// The innermost modal dialog, which would otherwise be free to cover the box; else the main window.
wxWindow* boxParent()
{
    wxWindow* dialog = innermostModalDialog();
    return dialog ? dialog : mainWindow();
}

/// Counts from before the dialog's construction to after its destruction: both run the event loop.
struct eProgressScope {
    eProgressScope() { ++theProgressDepth; }
    ~eProgressScope() { --theProgressDepth; }
    eProgressScope(const eProgressScope&) = delete;
    eProgressScope& operator=(const eProgressScope&) = delete;
};

class eProgressDialog : public eProgress {
public:
    eProgressDialog(const wxString& title, const wxString& message, int maximum, bool canCancel)
        : m_maximum(std::max(maximum, 1)), m_dialog(title, message.empty() ? " " : message, kSteps + 1, boxParent(),
                                                    wxPD_APP_MODAL | wxPD_AUTO_HIDE | (canCancel ? wxPD_CAN_ABORT : 0))
    {
        constexpr int kLeastWidth = 420;
        const wxSize size = m_dialog.GetSize();
        setSizeAndCentre(&m_dialog, {std::max(size.x, scaledX(kLeastWidth)), size.y});
    }

    bool update(int value, const wxString& message) override
    {
        const bool isNewMessage = !message.empty() && message != m_dialog.GetMessage();
        if (isNewMessage || secondsSince(m_lastUpdate) >= kSecondsBetweenUpdates) {
            const std::int64_t step = std::int64_t{std::clamp(value, 0, m_maximum)} * kSteps / m_maximum;
            m_dialog.Update(static_cast<int>(step), message);
            m_lastUpdate = performanceCounter();
        }
        return !m_dialog.WasCancelled();
    }

private:
    /// The dialog's range is one more, because it closes by itself at the end of that.
    static constexpr int kSteps = 1000;
    static constexpr double kSecondsBetweenUpdates = 0.04;

    eProgressScope m_scope;
    int m_maximum;
    std::int64_t m_lastUpdate = 0;
    wxProgressDialog m_dialog;
};

}  // namespace

int eGuiNotifier::messageBox(const wxString& text, const wxString& caption, long style)
{
    debugTrace("Message: %s\n", text);
    return wxMessageBox(text, caption, style, boxParent());
}

void eGuiNotifier::fatalError(const wxString& text)
{
    wxMessageDialog dialog(boxParent(), text, theAppCaption, wxOK | wxICON_ERROR);
    dialog.SetOKLabel("Quit");
    dialog.ShowModal();
}

std::unique_ptr<eProgress> eGuiNotifier::beginProgress(const wxString& title, const wxString& message, int maximum,
                                                       bool canCancel)
{
    return std::make_unique<eProgressDialog>(title, message, maximum, canCancel);
}

bool isProgressRunning()
{
    return theProgressDepth > 0;
}

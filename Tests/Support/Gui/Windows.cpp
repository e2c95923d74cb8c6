#include "Support/Gui/Windows.h"

#include "Engine/Base/Text.h"
#include "Platform/Paths.h"
#include "UI/Icons/Theme.h"
#include "UI/Theme/Scale.h"

#include <chrono>
#include <cstdlib>
#include <deque>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

namespace {

using namespace std::chrono_literals;

bool pumpFor(std::chrono::milliseconds limit, const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (pumpEvents(); !condition(); pumpEvents()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        wxMilliSleep(2);
    }
    return true;
}

void pumpFor(std::chrono::milliseconds time)
{
    pumpFor(time, [] { return false; });
}

class eDialogDriver : public wxModalDialogHook {
public:
    std::deque<std::function<void(wxDialog&)>> actions;

protected:
    int Enter(wxDialog* dialog) override
    {
        // A file dialog reports twice.
        if (std::ranges::count(m_open, dialog) > 0)
            return wxID_NONE;
        if (actions.empty()) {
            ADD_FAILURE() << "Unexpected dialog: " << toUtf8(dialog->GetTitle());
            return wxID_CANCEL;
        }
        dialog->CallAfter([dialog, action = std::move(actions.front())] {
            // The toolkit's own file dialogs never tell that they are active: what acts on them waits for them.
            if (!dynamic_cast<wxFileDialog*>(dialog) && !dynamic_cast<wxDirDialog*>(dialog))
                pumpFor(2s, [dialog] { return dialog->IsActive(); });
            action(*dialog);
        });
        actions.pop_front();
        m_open.push_back(dialog);
        return wxID_NONE;
    }

    void Exit(wxDialog* dialog) override { std::erase(m_open, dialog); }

private:
    std::vector<wxDialog*> m_open;
};

eDialogDriver& dialogDriver()
{
    static eDialogDriver driver;
    return driver;
}

void runCommand(const wxString& command)
{
    EXPECT_EQ(std::system(toUtf8(command).c_str()), 0) << toUtf8(command);
}

}  // namespace

void pumpEvents()
{
    constexpr int kMostEvents = 1000;  // a busy timer must not hold the test
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    for (int i = 0; i < kMostEvents && loop->Pending(); ++i)
        loop->Dispatch();  // not DispatchTimeout: its timer outranks layout and painting
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

bool waitUntil(const std::function<bool()>& condition)
{
    return pumpFor(20s, condition);
}

void showAndWait(wxTopLevelWindow& window)
{
    window.Show();
    window.Raise();
    EXPECT_TRUE(waitUntil([&] { return window.IsActive(); }));
    pumpFor(40ms);  // GTK lays out and paints on its frame clock
}

void useTextScale(int dpi)
{
    overrideScreenDpi(dpi);
    initTheme();
}

void onNextDialog(std::function<void(wxDialog&)> action)
{
    dialogDriver().actions.push_back(std::move(action));
}

void pressButton(wxWindow& parent, int id)
{
    wxWindow* button = parent.FindWindow(id);
    ASSERT_TRUE(button && button->IsEnabled()) << "No enabled button " << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

void xdotool(const wxString& arguments)
{
    runCommand("xdotool " + arguments);
    wxGetMousePosition();  // a round trip: the server has now sent everything that came before
    pumpFor(40ms);
}

void pressKeys(const wxString& keys)
{
    xdotool("key " + keys);
}

void typeText(const wxString& text)
{
    wxString quoted = text;
    quoted.Replace("'", "'\\''");
    xdotool("type -- '" + quoted + "'");
}

void moveMouse(const wxWindow& window, wxPoint position)
{
    const wxPoint screen = window.ClientToScreen(position);
    xdotool(wxString::Format("mousemove %d %d", screen.x, screen.y));
}

void clickAt(const wxWindow& window, wxPoint position, int button, int count)
{
    moveMouse(window, position);
    xdotool(wxString::Format("click --repeat %d --delay 20 %d", count, button));
}

void dragMouse(const wxWindow& window, wxPoint from, wxPoint to, int button)
{
    constexpr int kSteps = 4;
    moveMouse(window, from);
    xdotool(wxString::Format("mousedown %d", button));
    for (int step = 1; step <= kSteps; ++step)
        moveMouse(window, from + (to - from) * step / kSteps);
    xdotool(wxString::Format("mouseup %d", button));
}

void saveScreenshot(const wxWindow& window, const wxString& name)
{
    wxString folder;
    if (!wxGetEnv("TRACEMILL_SCREENSHOTS", &folder) || !ensureFolder(folder))
        return;
    pumpFor(400ms);
    const wxRect area = window.GetScreenRect();
    runCommand(wxString::Format("import -window root -crop %dx%d+%d+%d +repage '%s.png'", area.width, area.height,
                                area.x, area.y, joinPath(folder, name)));
}

void destroyAllWindows()
{
    EXPECT_TRUE(dialogDriver().actions.empty()) << "An expected dialog was not shown.";
    dialogDriver().actions.clear();
    pumpEvents();
    while (!wxTopLevelWindows.empty())
        delete wxTopLevelWindows.back();
    pumpEvents();
}

void watchDialogs()
{
    dialogDriver().Register();
}

#include "UI/Properties/ConditionalLogWindow.h"

#include "UI/Theme/WindowTools.h"

namespace {

constexpr int kDialogWidth = 450;
constexpr int kHighestRpm = 15000;
constexpr int kRpmStep = 10;
constexpr int kHighestThrottle = 100;
constexpr int kHighestPressure = 600;

}  // namespace

eConditionalLogWindow::eConditionalLogWindow(wxWindow* parent, const wxString& title) : ePropertyWindow(parent, title)
{
    add(eProperty().initBool("Enable conditional loging", &m_enabled));
    addLimits("RPM", m_rpm, kHighestRpm, kRpmStep);
    addLimits("TPS()", m_throttle, kHighestThrottle, 1);
    addLimits("MAP(kPa)", m_manifoldPressure, kHighestPressure, 1);

    // Ahead of the base's handler, which would commit the open editor.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialog(kConfirmed); }, wxID_OK);
}

void eConditionalLogWindow::addLimits(const wxString& quantity, eLimits& limits, int highest, int step)
{
    add(eProperty().initInt("Minimum " + quantity, &limits.minimum, 0, highest, step));
    add(eProperty().initInt("Maximum " + quantity, &limits.maximum, 0, highest, step));
}

void showConditionalLogDialog()
{
    eConditionalLogWindow(mainWindow(), "Conditional log").showModal(kDialogWidth);
}

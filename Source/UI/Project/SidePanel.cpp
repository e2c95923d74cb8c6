#include "UI/Project/SidePanel.h"

#include "UI/Icons/IconRegistry.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Project/ProjectView.h"
#include "UI/Settings/AppSettings.h"
#include "UI/Theme/Scale.h"

#include <wx/bmpbuttn.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>

namespace {

// At 96 dpi.
constexpr int kCollapsedWidth = 30;
constexpr int kSashWidth = 4;
constexpr int kLeastWidth = 180;  // the log manager's toggles and times, and a letter of each lap's name
constexpr int kGreatestWidth = 800;
constexpr double kGreatestShare = 0.3;  // of the frame's width

constexpr const char* kButtonLabel = "LOGS";

/// The log manager's icon above the label, which reads upwards.
wxBitmap buttonFace(const wxWindow& button)
{
    const wxBitmap& icon = theIconRegistry.getBitmap("logManager");
    const wxSize text = button.GetTextExtent(kButtonLabel);
    const int gap = scaledY(6);
    wxBitmap face(std::max(icon.GetWidth(), text.y), icon.GetHeight() + gap + text.x + gap);
    wxMemoryDC dc(face);
    dc.SetBackground(kToolBarBackground());
    dc.Clear();
    dc.DrawBitmap(icon, (face.GetWidth() - icon.GetWidth()) / 2, 0, true);
    dc.SetFont(button.GetFont());
    dc.SetTextForeground(kTextColour());
    dc.DrawRotatedText(kButtonLabel, (face.GetWidth() - text.y) / 2, face.GetHeight() - gap, 90);
    return face;
}

/// The panel's right edge.
wxWindow* makeSash(wxWindow* panel)
{
    auto* sash = new wxWindow(panel, wxID_ANY, wxDefaultPosition, wxSize(scaledX(kSashWidth), -1));
    sash->SetCursor(wxCURSOR_SIZEWE);
    sash->SetCanFocus(false);
    sash->Bind(wxEVT_LEFT_DOWN, [sash](wxMouseEvent&) {
        if (!sash->HasCapture())
            sash->CaptureMouse();
    });
    sash->Bind(wxEVT_LEFT_UP, [sash](wxMouseEvent&) {
        if (sash->HasCapture())
            sash->ReleaseMouse();
    });
    sash->Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    sash->Bind(wxEVT_MOTION, [sash, panel](wxMouseEvent&) {
        if (!sash->HasCapture())
            return;
        const int width = panel->ScreenToClient(wxGetMousePosition()).x + sash->GetSize().x / 2;
        theAppSettings.sidePanelWidth = std::clamp(toDesignPixels(width), kLeastWidth, kGreatestWidth);
        panel->SendSizeEventToParent();
    });
    return sash;
}

}  // namespace

eSidePanel::eSidePanel(wxWindow* frame)
    : wxPanel(frame), m_logManager(new eProjectView(this)),
      m_button(new wxBitmapButton(this, kSidePanelButtonId, theIconRegistry.getBitmap("logManager"), wxDefaultPosition,
                                  wxDefaultSize, wxBORDER_NONE | wxBU_EXACTFIT)),
      m_sash(makeSash(this))
{
    m_button->SetName(kButtonLabel);
    m_button->SetToolTip("Show the log manager");
    m_logManager->SetMinSize(wxSize(1, 1));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_button, wxSizerFlags(1));
    row->Add(m_logManager, wxSizerFlags(1).Expand());
    row->Add(m_sash, wxSizerFlags().Expand());
    SetSizer(row);
    applyColourScheme();
    setCollapsed();
}

void eSidePanel::setCollapsed()
{
    const bool expanded = theAppSettings.sidePanelShow;
    m_button->Show(!expanded);
    m_logManager->Show(expanded);
    m_sash->Show(expanded);
    if (theContainerWindow)
        theContainerWindow->setSidePanelPane(expanded ? m_logManager : nullptr);
    Layout();
}

int eSidePanel::wantedWidth(int frameWidth)
{
    if (!theAppSettings.sidePanelShow)
        return scaledX(kCollapsedWidth);
    const int chosen = scaledX(std::clamp(theAppSettings.sidePanelWidth, kLeastWidth, kGreatestWidth));
    return std::min(chosen, static_cast<int>(frameWidth * kGreatestShare));
}

void eSidePanel::applyColourScheme()
{
    for (wxWindow* window : std::array<wxWindow*, 3>{this, m_button, m_sash})
        setWindowColours(window, kToolBarBackground());
    m_button->SetBitmap(buttonFace(*m_button));
    m_logManager->applyColourScheme();
    Refresh();
}

#include "UI/Video/Overlay/OverlayVideoWindow.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Graph/LapPass.h"
#include "Engine/Video/VideoTime.h"
#include "UI/Files/WindowCapture.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Messages/GuiNotifier.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/NativeWindow.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>

#include <algorithm>

namespace {

constexpr int kPeriodMilliseconds = 40;
// The window follows by itself for about a second after the cursor or the panel last moved; after that the video
// pane's periodic update looks for changes, and wakes it again.
constexpr int kQuietPeriodsBeforeRest = 25;
constexpr long kStyle = wxFRAME_SHAPED | wxBORDER_NONE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR;

eCursorTicks ticksAtGraphCursor()
{
    if (!theGraphLogWindow)
        return {};
    const int position = truncateToInt(theGraphLogWindow->cursor());
    eCursorTicks ticks{.base = tickShownAt(eVideoSide::Main, position)};
    if (eLapComparison::current().active)
        ticks.compared = tickShownAt(eVideoSide::Comparison, position);
    return ticks;
}

/// A modal dialog of the program must stay above everything of it and keep the keyboard, which a window floating on
/// the main frame could take from it.
bool isModalDialogOpen()
{
    return std::ranges::any_of(wxTopLevelWindows, [](const wxWindow* window) {
        const auto* dialog = dynamic_cast<const wxDialog*>(window);
        return dialog && dialog->IsModal();
    });
}

/// The part of the window that its parents show, in its own coordinates, as the toolkit knows their places: a window
/// that scrolls within its parents may show only a part of itself.
wxRect visiblePartOf(const wxWindow& window)
{
    wxRect visible(window.GetSize());
    wxPoint offset;
    for (const wxWindow* each = &window; !each->IsTopLevel() && each->GetParent(); each = each->GetParent()) {
        offset += each->GetPosition();
        visible.Intersect(wxRect(-offset, each->GetParent()->GetClientSize()));
        if (visible.IsEmpty())
            return {};
    }
    return visible;
}

bool canBeSeen(wxWindow& panel)
{
    const auto* frame = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&panel));
    return panel.IsShownOnScreen() && frame && !frame->IsIconized() && !isModalDialogOpen();
}

}  // namespace

ePlaceOnScreen::Key ePlaceOnScreen::keyOf(const wxWindow& window)
{
    Key key{.size = window.GetSize()};
    const wxWindow* each = &window;
    for (; !each->IsTopLevel() && each->GetParent(); each = each->GetParent())
        key.inTopLevel += each->GetPosition();
    key.topLevel = each->GetRect();
    key.topLevelClient = {each->GetClientAreaOrigin(), each->GetClientSize()};
    return key;
}

ePlaceOnScreen::Place ePlaceOnScreen::of(const wxWindow& window, bool ask)
{
    const Key key = keyOf(window);
    const bool mayHaveMoved = !m_known || key != m_key;
    if (ask || mayHaveMoved)
        m_place = window.GetScreenRect();
    m_key = key;
    m_known = true;
    return {m_place, mayHaveMoved};
}

eOverlayVideoWindow::eOverlayVideoWindow(wxWindow& panel)
    : wxFrame(&panel, wxID_ANY, "Video overlay", wxDefaultPosition, wxDefaultSize, kStyle)
{
    refuseKeyboardFocus(*this);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A paint context asks a top-level window for what it does not set itself, and the toolkit answers each time from
    // a widget that it makes for the question.
    SetOwnFont(wxFontInfo(kGaugePointSize));
    SetOwnBackgroundColour(*wxBLACK);
    SetOwnForegroundColour(toColour(kGaugeTextColour));
    Bind(wxEVT_PAINT, &eOverlayVideoWindow::onPaint, this);

    // The pane keeps a pointer to it.
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) { event.Veto(event.CanVeto()); });
}

void eOverlayVideoWindow::selectLayout(eOverlayKind kind)
{
    m_kind = kind;
    m_layout = eOverlayLayout(kind);
    refresh();
}

void eOverlayVideoWindow::refresh()
{
    m_isStale = true;
    follow();
}

void eOverlayVideoWindow::follow()
{
    // At rest the display is not asked where the panel is, which would be a round trip at every beat.
    const auto [panel, panelMayHaveMoved] = m_panelPlace.of(*GetParent(), m_timer.isRunning() || m_isStale);
    // Where the panel scrolls partly out of sight, the window covers only what is seen of it.
    const wxRect visible = visiblePartOf(*GetParent());
    const wxRect place(panel.GetPosition() + visible.GetPosition(), visible.GetSize());
    const bool isWanted = m_kind != eOverlayKind::Empty && !visible.IsEmpty() && canBeSeen(*GetParent());
    if (isWanted && isProgressRunning())
        return;

    const bool refit = isWanted && (std::exchange(m_isStale, false) || panel.GetSize() != m_fittedSize);
    const bool needsShape = refit || (isWanted && visible != m_visible);
    if (needsShape)
        rebuildShape(panel.GetSize(), visible, refit);
    // The window manager may place a window of its own accord when it is shown again: where the screen shows it, not
    // where it was sent nor where the toolkit last heard it was, tells whether it must move. It does so soon after the
    // window was shown or moved, while the window still follows by itself; at rest the display is not asked, since
    // that is a round trip at every beat of an idle program. A late word of the window manager's own placing can also
    // leave the toolkit believing it elsewhere, which would stay so; that costs no question.
    bool moved = isWanted &&
                 (std::exchange(m_place, place) != place ||
                  (IsShown() && (GetScreenRect() != place || (m_timer.isRunning() && capturedArea(*this) != place))));
    if (moved) {
        // The toolkit leaves out a change to the place it believes the window has, which after the window was shown
        // again need not be the place it has.
        if (GetScreenRect() == place)
            SetSize(wxRect(place.GetPosition(), place.GetSize() + wxSize(1, 0)), wxSIZE_ALLOW_MINUS_ONE);
        SetSize(place, wxSIZE_ALLOW_MINUS_ONE);
    }

    // A window without a shape would cover the whole video.
    if (!isWanted || !m_hasShape) {
        m_timer.stop();
        Hide();
        return;
    }
    if (const eCursorTicks ticks = ticksAtGraphCursor(); std::exchange(m_ticks, ticks) != ticks || needsShape) {
        paintGauges();
        moved = true;
    }
    // A hide and a show soon after it can leave the window withdrawn, which the toolkit still counts as shown.
    if (IsShown() && !isMapped(*this))
        Hide();
    if (!IsShown()) {
        ShowWithoutActivating();
        SetSize(place, wxSIZE_ALLOW_MINUS_ONE);
        moved = true;
    }
    m_quietPeriods = moved || panelMayHaveMoved ? 0 : m_quietPeriods + 1;
    if (m_quietPeriods == 0 && !m_timer.isRunning())
        m_timer.start(kPeriodMilliseconds);
    else if (m_quietPeriods >= kQuietPeriodsBeforeRest)
        m_timer.stop();
}

void eOverlayVideoWindow::rebuildShape(wxSize size, const wxRect& visible, bool refit)
{
    if (refit) {
        m_layout.fitToWindow(size);
        m_fittedSize = size;
        m_shape = m_layout.shape();
        m_picture = wxBitmap();
    }
    m_visible = visible;
    wxRegion shape = m_shape;
    if (!shape.IsEmpty()) {
        shape.Offset(-visible.GetPosition());
        shape.Intersect(wxRect(visible.GetSize()));
    }
    m_hasShape = !shape.IsEmpty();
    if (!m_hasShape)
        return;
    SetShape(shape);
    if (!m_picture.IsOk())
        m_picture.CreateWithDIPSize(size, GetParent()->GetDPIScaleFactor());
}

void eOverlayVideoWindow::paintGauges()
{
    wxMemoryDC dc(m_picture);
    m_layout.drawGauges(dc, m_ticks);
    Refresh();
}

void eOverlayVideoWindow::onPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (m_picture.IsOk())
        dc.DrawBitmap(m_picture, -m_visible.GetPosition());
}

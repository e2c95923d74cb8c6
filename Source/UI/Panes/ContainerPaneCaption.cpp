#include "UI/Panes/ContainerPaneCaption.h"

#include "UI/Icons/IconRegistry.h"
#include "UI/Keys/MenuItems.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/CommandIds.h"
#include "UI/Panes/ContainerPane.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Panes/GridSplitterWindow.h"
#include "UI/Panes/PaneFactory.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/menu.h>

namespace {

constexpr int kButtonSize = 20;
constexpr int kMinWidth = 100;
constexpr int kIconMargin = 4;
constexpr int kMenuZoneWidth = 20;
constexpr int kMaxFavouriteName = 100;

struct eAddItem {
    int id;
    const char* label;
    const char* keys;
    wxDirection side;
};

constexpr eAddItem kAddItems[] = {
    {25118, "Add panel above", "Tab+Shift+Up", wxUP},
    {25119, "Add panel below", "Tab+Shift+Down", wxDOWN},
    {25120, "Add panel on left", "Tab+Shift+Left", wxLEFT},
    {25121, "Add panel on right", "Tab+Shift+Right", wxRIGHT},
};

// The desktop's own caption colours are no use for the light scheme: its theme stays dark.
constexpr eSchemeColour kActiveText{{255, 255, 255}, {0, 0, 0}};
constexpr eSchemeColour kInactiveText{{208, 208, 208}, {0, 0, 0}};
constexpr eSchemeColour kActiveBackground{{0, 122, 204}, {153, 180, 209}};
constexpr eSchemeColour kFullSizeBackground{{56, 181, 76}, kActiveBackground.light};
constexpr eSchemeColour kInactiveBackground{{70, 70, 79}, {215, 222, 230}};

/// For the kinds whose favourites the user names: the title of one that is none. Else null.
const char* plainTitleOf(const eContainerPane& pane)
{
    const ePaneKind* kind = findPaneKind(pane.typeName());
    return kind && kind->namedAsFavourite ? kind->caption : nullptr;
}

void appendPaneMenu(wxMenu& menu, bool duplicable)
{
    for (const eAddItem& item : kAddItems) {
        menu.Append(item.id, labelWithKeyText(item.label, item.keys));
        if (!isBackward(item.side))
            menu.AppendSeparator();
    }
    appendMenuItem(menu, kCommandDuplicatePane, "Duplicate panel", {}, eKEY_GLOBAL_DUPLICATE_PANE)->Enable(duplicable);
    menu.AppendSeparator();
    appendMenuItem(menu, kCommandReplacePane, "Replace panel", {}, eKEY_GLOBAL_REPLACE_PANE);
    menu.AppendSeparator();
    appendMenuItem(menu, kCommandClosePane, "Close panel", {}, eKEY_GLOBAL_CLOSE_PANE);
    menu.AppendSeparator();
    appendMenuItem(menu, kCommandToggleFullSizePane, "Full size", {}, eKEY_GLOBAL_FULL_SIZE_PANE);
}

void runPaneCommand(eContainerWindow& container, int id)
{
    for (const eAddItem& item : kAddItems) {
        if (item.id == id)
            container.addNewPane(item.side);
    }
    if (id == kCommandDuplicatePane)
        theChildrenManager.duplicateActivePane();
    else if (id == kCommandReplacePane)
        container.replacePane();
    else if (id == kCommandClosePane)
        container.onClosePane();
    else if (id == kCommandToggleFullSizePane)
        container.toggleFullSizePane();
}

}  // namespace

void computeCaptionHeight()
{
    theCaptionHeight = scaledY(16) + 2;
}

eContainerPaneCaption::eContainerPaneCaption(eContainerPane& pane)
    : wxWindow(&pane, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE), m_pane(pane),
      m_buttonSize(scaledX(kButtonSize))
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(kMinWidth, std::max(theCaptionHeight, GetCharHeight())));
    Bind(wxEVT_PAINT, &eContainerPaneCaption::onPaint, this);

    // A quick second press arrives as a double click.
    for (const auto& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_DCLICK})
        Bind(type, &eContainerPaneCaption::onMouseDown, this);
    Bind(wxEVT_MOTION, &eContainerPaneCaption::onMouseMove, this);
}

bool eContainerPaneCaption::hasStar() const
{
    return isDuplicable(m_pane.typeName());
}

eContainerPaneCaption::ePart eContainerPaneCaption::partAt(int x) const
{
    const int buttonLeft = GetClientSize().x - m_buttonSize;
    if (x >= buttonLeft)
        return ePart::Button;
    return hasStar() && x >= buttonLeft - m_buttonSize ? ePart::Star : ePart::Title;
}

void eContainerPaneCaption::onPaint(wxPaintEvent&)
{
    const wxSize size = GetClientSize();
    const bool fullSize = m_pane.isClosable() && theContainerWindow && theContainerWindow->isFullSize();
    const bool active = m_pane.isActive();

    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(!active ? kInactiveBackground() : fullSize ? kFullSizeBackground() : kActiveBackground());
    dc.Clear();
    const auto drawIcon = [&](const wxString& name, int x) {
        const wxBitmap bitmap = name.empty() ? wxBitmap() : theIconRegistry.getBitmap(name);
        if (!bitmap.IsOk())
            return 0;
        dc.DrawBitmap(bitmap, x, (size.y - bitmap.GetHeight()) / 2, true);
        return bitmap.GetWidth();
    };

    const int titleLeft = drawIcon(m_pane.iconName(), kIconMargin) + 2 * kIconMargin;
    int titleRight = size.x - m_buttonSize;
    drawIcon(!m_pane.isClosable() ? "collapseSidePanel" : fullSize ? "minimize" : "maximize", titleRight);
    if (hasStar()) {
        titleRight -= m_buttonSize;
        drawIcon(theChildrenManager.isFavourite(m_pane.spec()) ? "starFilled" : "star", titleRight);
    }
    // A title too long for the room left of the buttons ends in "…" and stops short of them.
    const int room = titleRight - kIconMargin - titleLeft;
    if (room > 0) {
        dc.SetFont(GetFont());
        const wxString title = wxControl::Ellipsize(m_pane.title(), dc, wxELLIPSIZE_END, room);
        const wxDCClipper clipper(dc, titleLeft, 0, room, size.y);
        dc.SetTextForeground(active ? kActiveText() : kInactiveText());
        dc.DrawText(title, titleLeft, (size.y - dc.GetCharHeight()) / 2);
    }
}

void eContainerPaneCaption::onMouseDown(wxMouseEvent& event)
{
    if (!theContainerWindow || !theChildrenManager.isLive(&m_pane))
        return;
    theChildrenManager.setActivePane(&m_pane);
    if (m_pane.isClosable() && (event.GetX() < kMenuZoneWidth || event.GetButton() == wxMOUSE_BTN_RIGHT)) {
        showMenu(event.GetPosition());
        return;
    }
    if (event.GetButton() != wxMOUSE_BTN_LEFT)
        return;

    const ePart part = partAt(event.GetX());
    if (part == ePart::Star)
        toggleFavourite();
    else if (part == ePart::Button && m_pane.isClosable())
        theContainerWindow->toggleFullSizePane();
    else if (part == ePart::Button)
        postFrameCommand(kCommandToggleSidePanel);
    else if (event.GetX() > m_buttonSize)
        theContainerWindow->grid().beginPaneMove(m_pane);
}

void eContainerPaneCaption::onMouseMove(wxMouseEvent& event)
{
    event.Skip();
    const bool move = m_pane.isClosable() && partAt(event.GetX()) == ePart::Title;
    if (std::exchange(m_showsMoveCursor, move) != move)
        SetCursor(wxCursor(move ? wxCURSOR_SIZING : wxCURSOR_ARROW));
}

void eContainerPaneCaption::showMenu(wxPoint position)
{
    wxMenu menu;
    appendPaneMenu(menu, hasStar());

    // The command runs when the menu's own event loop has ended: it may be the end of this window.
    runPaneCommand(*theContainerWindow, GetPopupMenuSelectionFromUser(menu, position));
}

void eContainerPaneCaption::toggleFavourite()
{
    const char* plainTitle = plainTitleOf(m_pane);
    if (plainTitle && !theChildrenManager.isFavourite(m_pane.spec())) {
        wxString name = plainTitle;
        const wxIcon icon = theIconRegistry.getIcon("starFilled");
        if (textEntryDialog(name, "Report Name:", "Set Title", mainWindow(), kMaxFavouriteName, &icon) && !name.empty())
            m_pane.setReportTitle(name);
    }

    const ePaneSpec spec = m_pane.spec();
    if (!theChildrenManager.isFavourite(spec)) {
        theChildrenManager.addFavourite(spec);
        return;
    }
    if (plainTitle)
        m_pane.setReportTitle(plainTitle);
    theChildrenManager.removeFavourite(spec);
}

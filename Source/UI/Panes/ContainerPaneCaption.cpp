#include "UI/Panes/ContainerPaneCaption.h"

#include "UI/Icons/IconRegistry.h"
#include "UI/Keys/MenuItems.h"
#include "UI/Panes/CaptionLayout.h"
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

constexpr int kMinWidth = 100;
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
    : wxWindow(&pane, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE), m_pane(pane)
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

wxString eContainerPaneCaption::buttonIconName() const
{
    if (!m_pane.isClosable())
        return "collapseSidePanel";
    return theContainerWindow && theContainerWindow->isFullSize() ? "minimize" : "maximize";
}

eCaptionLayout eContainerPaneCaption::layout() const
{
    const auto sizeOf = [](const wxString& name) {
        const wxBitmap bitmap = name.empty() ? wxBitmap() : theIconRegistry.getBitmap(name);
        return bitmap.IsOk() ? bitmap.GetSize() : wxSize();
    };
    const wxString& title = m_pane.title();
    return layoutCaption({
        .caption = GetClientSize(),
        .scale = theUiScaleX,
        .icon = sizeOf(m_pane.iconName()),
        .buttonIcon = sizeOf(buttonIconName()),
        .star = hasStar(),
        .titleWidth = title.empty() ? 0 : GetTextExtent(title).x,
        .shortestTitle = title.empty() ? 0 : GetTextExtent(title.Left(1) + wxString(L"\u2026")).x,
    });
}

eContainerPaneCaption::ePart eContainerPaneCaption::partAt(int x) const
{
    const eCaptionLayout parts = layout();
    const wxPoint point(x, GetClientSize().y / 2);
    if (parts.button.Contains(point))
        return ePart::Button;
    return parts.star.Contains(point) ? ePart::Star : ePart::Title;
}

void eContainerPaneCaption::onPaint(wxPaintEvent&)
{
    const wxSize size = GetClientSize();
    const bool fullSize = m_pane.isClosable() && theContainerWindow && theContainerWindow->isFullSize();
    const bool active = m_pane.isActive();

    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(!active ? kInactiveBackground() : fullSize ? kFullSizeBackground() : kActiveBackground());
    dc.Clear();
    const eCaptionLayout parts = layout();
    const auto drawIcon = [&](const wxString& name, const wxRect& room) {
        const wxBitmap bitmap = room.IsEmpty() ? wxBitmap() : theIconRegistry.getBitmap(name);
        if (bitmap.IsOk())
            dc.DrawBitmap(bitmap, room.x, (size.y - bitmap.GetHeight()) / 2, true);
    };
    drawIcon(m_pane.iconName(), parts.icon);
    drawIcon(buttonIconName(), parts.button);
    if (!parts.star.IsEmpty())
        drawIcon(theChildrenManager.isFavourite(m_pane.spec()) ? "starFilled" : "star", parts.star);
    // A title too long for its room ends in "…".
    if (!parts.title.IsEmpty()) {
        dc.SetFont(GetFont());
        const wxString title = wxControl::Ellipsize(m_pane.title(), dc, wxELLIPSIZE_END, parts.title.width);
        const wxDCClipper clipper(dc, parts.title);
        dc.SetTextForeground(active ? kActiveText() : kInactiveText());
        dc.DrawText(title, parts.title.x, (size.y - dc.GetCharHeight()) / 2);
    }
}

void eContainerPaneCaption::onMouseDown(wxMouseEvent& event)
{
    if (!theContainerWindow || !theChildrenManager.isLive(&m_pane))
        return;
    theChildrenManager.setActivePane(&m_pane);
    // The buttons take a left click, also where a narrow caption has them over the menu's corner.
    const ePart part = partAt(event.GetX());
    const bool onButton = part != ePart::Title && event.GetButton() == wxMOUSE_BTN_LEFT;
    if (m_pane.isClosable() && !onButton &&
        (event.GetX() < scaledX(kMenuZoneWidth) || event.GetButton() == wxMOUSE_BTN_RIGHT)) {
        showMenu(event.GetPosition());
        return;
    }
    if (event.GetButton() != wxMOUSE_BTN_LEFT)
        return;

    if (part == ePart::Star)
        toggleFavourite();
    else if (part == ePart::Button && m_pane.isClosable())
        theContainerWindow->toggleFullSizePane();
    else if (part == ePart::Button)
        postFrameCommand(kCommandToggleSidePanel);
    else if (event.GetX() > scaledX(kMenuZoneWidth))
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
    if (const std::optional<int> choice = popupMenuChoice(*this, menu, position))
        runPaneCommand(*theContainerWindow, *choice);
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

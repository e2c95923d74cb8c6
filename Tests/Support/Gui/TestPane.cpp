#include "Support/Gui/TestPane.h"

#include "Engine/Base/Text.h"
#include "Support/Gui/Windows.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Panes/GridSplitterWindow.h"
#include "UI/Panes/PaneCanvas.h"
#include "UI/Panes/PaneFactory.h"

#include <wx/dc.h>

namespace {

std::string nameOf(const eContainerPane* pane)
{
    return pane ? toUtf8(dynamic_cast<const eTestPane&>(*pane).name) : std::string();
}

}  // namespace

eTestPane::eTestPane(wxWindow* parent)
    : eContainerPane(parent, "Test pane", "histogram"), canvas(new ePaneCanvas(*this, [this](wxDC& dc, wxSize) {
          ++paints;
          dc.DrawText(name, 10, 10);
      }))
{
    addTool(kTool, "Save", "save", [this] { ++toolClicks; });
    setContent(canvas);
    canvas->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        keys.push_back(event.GetKeyCode());
        event.Skip();
    });
}

void eTestPane::saveSettings(ePaneSettings& settings) const
{
    if (!name.empty())
        settings.setString("name", name);
    if (typeName() == "ChannelReport")
        settings.setString("title", title());
}

void eTestPane::loadSettings(const ePaneSettings& settings)
{
    name = settings.getString("name");
    if (typeName() == "ChannelReport")
        setTitle(settings.getString("title", "Channel Report"));
    requestRebuild();
}

void eTestPane::onTick()
{
    ++ticks;
    if (duringTick)
        duringTick();
}

void registerTestPanes()
{
    for (const ePaneKind& kind : paneKinds())
        registerPaneKind<eTestPane>(kind.type);
}

eTestPane& addTestPane(const wxString& name, wxDirection side, const wxString& type)
{
    registerTestPanes();
    ePaneSettings settings;
    settings.setString("name", name);
    eContainerPane* pane = theChildrenManager.firstPane() ? theContainerWindow->addNewPane(side, type, settings)
                                                          : theContainerWindow->addNewPaneAtEnd(type, settings);
    pumpEvents();
    return dynamic_cast<eTestPane&>(*pane);
}

std::string shapeOf(const eGridNode& node)
{
    if (node.pane)
        return nameOf(node.pane);
    std::string members;
    for (const auto& child : node.children)
        members += (members.empty() ? "" : " ") + shapeOf(*child);
    return (node.horizontal ? "x(" : "y(") + members + ")";
}

std::string currentShape()
{
    return shapeOf(*theContainerWindow->grid().currentDesktop());
}

std::string activePaneName()
{
    return nameOf(theChildrenManager.activePane());
}

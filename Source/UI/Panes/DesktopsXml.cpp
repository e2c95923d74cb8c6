#include "UI/Panes/DesktopsXml.h"

#include "Engine/Base/Xml.h"
#include "UI/Panes/ContainerPane.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Panes/GridSplitterWindow.h"
#include "UI/Panes/PaneFactory.h"
#include "UI/Panes/TabWindow.h"

namespace {

constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
constexpr int kDefaultListSize = 200;

void writeLayoutTree(wxXmlNode& element, const eGridNode& parent)
{
    for (const auto& node : parent.children) {
        wxXmlNode& child = addXmlChild(element, node->pane ? "window" : node->horizontal ? "x-list" : "y-list");
        if (node->pane)
            setXmlAttribute(child, "type", node->pane->typeName());
        setXmlIntAttribute(child, "w", node->size);
        setXmlIntAttribute(child, "p", node->proportion);
        if (node->pane)
            node->settings.writeXmlAttributes(child);
        writeLayoutTree(child, *node);
    }
}

/// Builds the tree of one desktop, and makes its panes.
class eTreeReader {
public:
    eTreeReader(const eGridSplitterWindow& grid, eDesktopNode& desktop) : m_grid(grid), m_desktop(desktop) {}

    void readLayoutNodes(eGridNode& parent, const wxXmlNode& element)
    {
        for (const wxXmlNode* child : xmlChildren(&element)) {
            if (child->GetName() == "window")
                readWindowNode(parent, *child);
            else if (child->GetName() == "x-list" || child->GetName() == "y-list")
                readSplitList(parent, *child);
        }
    }

private:
    void readSplitList(eGridNode& parent, const wxXmlNode& element)
    {
        eGridNode& list = parent.appendListNode(xmlIntAttribute(&element, "w", kDefaultListSize));
        list.horizontal = element.GetName() == "x-list";
        list.proportion = xmlIntAttribute(&element, "p", 1);
        readLayoutNodes(list, element);
        if (list.children.empty())
            parent.removeChild(list);
    }

    void readWindowNode(eGridNode& parent, const wxXmlNode& element)
    {
        ePaneSettings settings = ePaneSettings::fromXmlAttributes(element);
        eContainerPane* pane = paneFor(element.GetAttribute("type"), settings);
        if (!pane)
            return;
        eGridNode& node = parent.appendPaneNode(*pane, xmlIntAttribute(&element, "w", kDefaultWidth));
        node.proportion = xmlIntAttribute(&element, "p", 1);
        node.settings = std::move(settings);
    }

    /// None for an unknown type, and for the repeat of one that a desktop may show only once.
    eContainerPane* paneFor(const wxString& type, const ePaneSettings& settings)
    {
        if (!isDuplicable(type)) {
            if (m_desktop.findPane(type, settings))
                return nullptr;
            if (eContainerPane* shared = m_grid.findPaneOnAnyDesktop(type, settings))
                return shared;
        }
        eContainerPane* pane = createPane(type);
        if (pane)
            pane->loadSettings(settings);
        return pane;
    }

    const eGridSplitterWindow& m_grid;
    eDesktopNode& m_desktop;
};

eDesktopNode& addDesktop(eContainerWindow& window, const wxString& name, int width, int height)
{
    eDesktopNode& desktop = window.grid().addDesktop(std::make_unique<eDesktopNode>());
    desktop.name = name;
    desktop.storedWidth = width;
    desktop.storedHeight = height;
    window.desktopTabs().addTab({.name = name});
    return desktop;
}

}  // namespace

void writeDesktops(wxXmlNode& element, const eGridSplitterWindow& grid)
{
    for (const auto& desktop : grid.desktops()) {
        wxXmlNode& child = addXmlChild(element, "desktop");
        setXmlAttribute(child, "name", desktop->name);
        setXmlIntAttribute(child, "w", desktop->storedWidth);
        setXmlIntAttribute(child, "h", desktop->storedHeight);
        if (desktop.get() == grid.currentDesktop())
            setXmlBoolAttribute(child, "active", true);
        writeLayoutTree(child, *desktop);
    }
}

void loadDesktops(const wxXmlNode& element, eContainerWindow& window)
{
    eTabWindow& tabs = window.desktopTabs();
    int activeIndex = 0;
    for (const wxXmlNode* child : xmlChildren(&element, "desktop")) {
        if (xmlBoolAttribute(child, "active", false))
            activeIndex = tabs.tabCount();
        eDesktopNode& desktop =
            addDesktop(window, child->GetAttribute("name", "Unnamed"), xmlIntAttribute(child, "w", kDefaultWidth),
                       xmlIntAttribute(child, "h", kDefaultHeight));
        eTreeReader(window.grid(), desktop).readLayoutNodes(desktop, *child);
        desktop.collapseSingleChildLists();
    }
    if (tabs.tabCount() == 0)
        addDesktop(window, "Desktop 1", kDefaultWidth, kDefaultHeight);
    tabs.selectTab(activeIndex, true);
}

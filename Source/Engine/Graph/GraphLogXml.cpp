#include "Engine/Graph/GraphLogXml.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Xml.h"

#include <algorithm>

namespace {

constexpr double kPercent = 100;
constexpr int kHeightDecimals = 3;
constexpr double kLeastHeight = 0.01;
constexpr double kGreatestHeight = 100;

void writeAxis(wxXmlNode& element, const eGraphAxis& axis)
{
    setXmlAttribute(element, "unit", axis.unitName);
    setXmlBoolAttribute(element, "autoscale", axis.autoscale);
    if (axis.min != eGraphAxis::kAutomaticMin && axis.max != eGraphAxis::kAutomaticMax) {
        setXmlAttribute(element, "min", doubleToString(axis.min));
        setXmlAttribute(element, "max", doubleToString(axis.max));
    }
    for (const eGraphChannel& channel : axis.channels)
        setXmlAttribute(addXmlChild(element, "graph"), "id", channel.ref.name);
}

void writeGraph(wxXmlNode& element, const eGraph& graph)
{
    for (const eGraphAxis& axis : graph.axes)
        writeAxis(addXmlChild(element, "axis"), axis);
    setXmlAttribute(element, "height", formatFixed(graph.height * kPercent, kHeightDecimals, '.'));
}

eGraphAxis readAxis(const wxXmlNode& element)
{
    eGraphAxis axis(element.GetAttribute("unit"));
    axis.autoscale = xmlIntAttribute(&element, "autoscale", 0) == 1;
    axis.min = xmlDoubleAttribute(&element, "min", eGraphAxis::kAutomaticMin);
    axis.max = xmlDoubleAttribute(&element, "max", eGraphAxis::kAutomaticMax);
    for (const wxXmlNode* child : xmlChildren(&element)) {
        if (child->HasAttribute("id"))
            axis.channels.push_back({eChannelRef{.name = child->GetAttribute("id")}});
    }
    return axis;
}

void readLooseChannel(eGraph& graph, const wxXmlNode& element)
{
    if (element.GetName() == "graph" && element.HasAttribute("id"))
        graph.addChannelByName(element.GetAttribute("id"));
}

/// A "group", or a "graph" that is one channel by itself. Any other element gives no channels.
eGraph readGraph(const wxXmlNode& element)
{
    eGraph graph;
    graph.height =
        std::clamp(xmlDoubleAttribute(&element, "height", kPercent) / kPercent, kLeastHeight, kGreatestHeight);
    if (element.GetName() != "group") {
        readLooseChannel(graph, element);
        return graph;
    }
    for (const wxXmlNode* child : xmlChildren(&element)) {
        if (child->GetName() == "axis")
            graph.axes.push_back(readAxis(*child));
        else
            readLooseChannel(graph, *child);
    }
    return graph;
}

std::unique_ptr<eGraphTab> readTab(const wxXmlNode& element)
{
    auto tab = std::make_unique<eGraphTab>(element.GetAttribute("name"));
    for (const wxXmlNode* child : xmlChildren(&element)) {
        if (eGraph graph = readGraph(*child); graph.channelCount() > 0)
            tab->addGraph(std::move(graph));
    }
    tab->normalizeHeights();
    return tab;
}

}  // namespace

void writeGraphLog(wxXmlNode& element, const std::vector<std::unique_ptr<eGraphTab>>& tabs,
                   const eGraphDisplay& display)
{
    for (const auto& tab : tabs) {
        wxXmlNode& tabElement = addXmlChild(element, "tab");
        setXmlAttribute(tabElement, "name", tab->name);
        for (const eGraph& graph : tab->graphs)
            writeGraph(addXmlChild(tabElement, "group"), graph);
    }
    setXmlIntAttribute(element, "lineWidth", display.lineWidth);
    setXmlIntAttribute(element, "markerStyle", static_cast<int>(display.markerStyle));
    setXmlBoolAttribute(element, "commonAxis", display.commonAxis);
    setXmlBoolAttribute(element, "drawGrid", display.drawGrid);
}

std::vector<std::unique_ptr<eGraphTab>> readGraphTabs(const wxXmlNode* element)
{
    std::vector<std::unique_ptr<eGraphTab>> tabs;
    for (const wxXmlNode* child : xmlChildren(element, "tab"))
        tabs.push_back(readTab(*child));
    if (tabs.empty())
        tabs.push_back(std::make_unique<eGraphTab>("Tab 1"));
    return tabs;
}

eGraphDisplay readGraphDisplay(const wxXmlNode& element)
{
    eGraphDisplay display;
    display.lineWidth = std::clamp(xmlIntAttribute(&element, "lineWidth", display.lineWidth),
                                   eGraphDisplay::kMinLineWidth, eGraphDisplay::kMaxLineWidth);
    const int style = xmlIntAttribute(&element, "markerStyle", 0);
    if (style >= 0 && style < eGraphDisplay::kMarkerStyleCount)
        display.markerStyle = static_cast<eMarkerStyle>(style);
    display.commonAxis = xmlBoolAttribute(&element, "commonAxis", false);
    display.drawGrid = xmlBoolAttribute(&element, "drawGrid", true);
    return display;
}

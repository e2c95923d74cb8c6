#include "UI/Panes/PaneFactory.h"

#include "Engine/Base/Text.h"
#include "UI/Panes/ContainerPane.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Panes/GridSplitterWindow.h"

#include <algorithm>

namespace {

constexpr int kWindowIdsPerKind = 20;

constexpr ePaneKind kPaneKinds[] = {
    {"BookmarkOverview", "Bookmark Overview", "bookmark", 25168},
    {"ChannelReport", "Channel Report", "channelReport", 25169, true, true},
    {"ChannelsInspector", "", "", wxID_ANY},
    {"Track", "GPS/Track map", "trackPreview", 25315},
    {"GraphLog", "Graph Log", "graphLog", wxID_ANY},
    {"Histogram", "Histogram", "histogram", 25289, true},
    {"RunChart", "Run Chart", "graph", 25209, true},
    {"ScatterPlot", "Scatter Plot", "scatterPlot", 25229, true},
    {"SectionTimes", "Table Report", "sectionTimes", 25249, true},
    {"TableBuilder", "Table Builder", "tableView", 25189, true},
    {"TrackOverlay", "Track Overlay", "trackOverlay", 25269, true},
    {"VideoWindow", "Video", "videoWindow", 25320},
};

constexpr int endOfWindowIds(const ePaneKind& kind)
{
    return kind.firstWindowId + (kind.duplicable ? kWindowIdsPerKind : 1);
}

/// The refresh broadcast finds panes by these ids, so two kinds must never share one.
constexpr bool windowIdBlocksAreApart()
{
    for (const ePaneKind& one : kPaneKinds) {
        for (const ePaneKind& other : kPaneKinds) {
            if (&one != &other && one.firstWindowId != wxID_ANY && other.firstWindowId != wxID_ANY &&
                one.firstWindowId < endOfWindowIds(other) && other.firstWindowId < endOfWindowIds(one))
                return false;
        }
    }
    return true;
}
static_assert(windowIdBlocksAreApart(), "two pane kinds share window ids");

std::map<wxString, ePaneCreator>& creators()
{
    static std::map<wxString, ePaneCreator> byType;
    return byType;
}

/// The first id of the kind's block that no pane has; the very first when all are taken.
int freeWindowId(const ePaneKind& kind, const wxWindow& grid)
{
    const wxWindowList& panes = grid.GetChildren();
    for (int id = kind.firstWindowId; kind.duplicable && id < kind.firstWindowId + kWindowIdsPerKind; ++id) {
        if (std::none_of(panes.begin(), panes.end(), [id](const wxWindow* pane) { return pane->GetId() == id; }))
            return id;
    }
    return kind.firstWindowId;
}

wxString lapValueText(const ePaneSettings& settings)
{
    if (settings.getBool("isTime", false))
        return "Lap Time";
    const int parameter = settings.getInt("parameter", 0);
    const char* prefix = parameter == 0 ? "min " : parameter == 1 ? "max " : parameter == 2 ? "avg " : "";
    return prefix + settings.getString("channel");
}

wxString scatterAxesText(const ePaneSettings& settings)
{
    const wxString x = settings.getString("axisX");
    const wxString y = settings.getString("axisY");
    const wxString z = settings.getString("axisZ");
    if (x.empty() || y.empty())
        return {};
    return x + " vs " + y + (z.empty() ? wxString() : " (colour: " + z + ")");
}

wxString favouriteCaption(const wxString& type, const ePaneSettings& settings)
{
    if (type == "Histogram")
        return "Histogram of " + settings.getString("channelX");
    if (type == "RunChart")
        return "Run Chart of " + lapValueText(settings);
    if (type == "SectionTimes")
        return "Table Report of " + lapValueText(settings);
    if (type == "ScatterPlot")
        return "Scatter Plot " + scatterAxesText(settings);
    if (type == "TrackOverlay")
        return "Track Overlay " + settings.getString("colourCh");
    if (type == "TableBuilder") {
        return "Table Builder of " + settings.getString("zChannel") + " X = " + settings.getString("axisX") +
               "; Y = " + settings.getString("axisY");
    }
    return settings.getString("title", "Channel Report");
}

}  // namespace

std::span<const ePaneKind> paneKinds()
{
    return kPaneKinds;
}

const ePaneKind* findPaneKind(const wxString& type)
{
    const auto* kind = std::ranges::find_if(kPaneKinds, [&](const ePaneKind& each) { return type == each.type; });
    return kind == std::end(kPaneKinds) ? nullptr : kind;
}

bool isDuplicable(const wxString& type)
{
    const ePaneKind* kind = findPaneKind(type);
    return kind && kind->duplicable;
}

void registerPaneKind(const wxString& type, ePaneCreator creator)
{
    wxCHECK_RET(findPaneKind(type), "Unknown pane kind " + type);
    creators()[type] = std::move(creator);
}

bool isPaneKindRegistered(const wxString& type)
{
    return creators().contains(type);
}

void forgetPaneKinds()
{
    creators().clear();
}

eContainerPane* createPane(const wxString& type)
{
    if (!theContainerWindow || !isPaneKindRegistered(type))
        return nullptr;
    wxWindow& grid = theContainerWindow->grid();
    const int id = freeWindowId(*findPaneKind(type), grid);
    eContainerPane* pane = creators()[type](&grid);
    pane->Hide();
    if (id != wxID_ANY)
        pane->SetId(id);
    pane->setTypeName(type);
    pane->applyColourScheme();
    return pane;
}

eContainerPane* openChannelsInspector()
{
    return theContainerWindow ? theContainerWindow->addNewPaneAtEnd("ChannelsInspector") : nullptr;
}

wxString helpPageForType(const wxString& type)
{
    const ePaneKind* kind = findPaneKind(type);
    wxString page = kind ? kind->caption : "";
    if (page.empty())
        return {};
    page.Replace(" ", "_");
    page.Replace("/", "");
    return page.Lower() + ".html";
}

ePaneTitle paneTitleFromSpec(const ePaneSpec& spec)
{
    if (!isDuplicable(spec.type))
        return {};
    // A setting of the settings file may be millions of characters long, which a menu would lay out whole.
    return {elidedEnd(favouriteCaption(spec.type, spec.settings)), findPaneKind(spec.type)->iconName};
}

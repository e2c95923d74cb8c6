#include "UI/Panes/MainTreeView.h"

#include "UI/Icons/IconRegistry.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/PaneFactory.h"

#include <algorithm>

namespace {

constexpr int kFontPoints = 9;
constexpr long kTreeStyle = wxTR_HAS_BUTTONS | wxTR_TWIST_BUTTONS | wxTR_NO_LINES | wxTR_LINES_AT_ROOT |
                            wxTR_ROW_LINES | wxTR_HIDE_ROOT | wxTR_FULL_ROW_HIGHLIGHT | wxBORDER_NONE |
                            wxFULL_REPAINT_ON_RESIZE;

constexpr const char* kIconNames[] = {
    "configuration", "listView",     "tableView",       "variableView",   "wizard",        "logCategory",
    "gauge",         "log",          "graph",           "loggedChannels", "scope",         "scatterPlot",
    "histogram",     "trackPreview", "trackOverlay",    "graphLog",       "sectionTimes",  "dyno",
    "quickTune",     "autotune",     "rku_inputAnalog", "rku_output",     "rku_variables", "logManager",
    "videoWindow",   "starFilled",   "channelReport",   "bookmark",
};

}  // namespace

eMainTreeView::eMainTreeView(wxWindow* parent)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, kTreeStyle, wxDefaultValidator, "treeCtrl")
{
    wxFont font = GetFont();
    font.SetPointSize(kFontPoints);
    SetFont(font);
    // The toolkit selects the root when no other row is selected, and its keys would then fold the hidden root.
    Bind(wxEVT_TREE_SEL_CHANGING, [this](wxTreeEvent& event) {
        if (event.GetItem() == GetRootItem())
            event.Veto();
    });
}

void eMainTreeView::fill()
{
    DeleteAllItems();
    m_items.clear();
    buildImageList();
    AddRoot("Configuration", 0);

    const int windows = addFolder("Windows", "logCategory");
    for (const ePaneKind& kind : paneKinds()) {
        if (*kind.caption != '\0' && isPaneKindRegistered(kind.type))
            addItem(windows, kind.caption, kind.iconName, {kind.type, {}}, false);
    }

    const int folder = addFolder("Favourite", "starFilled");
    std::vector<ePaneSpec> favourites = theChildrenManager.favourites();
    std::stable_sort(favourites.begin(), favourites.end(),
                     [](const ePaneSpec& a, const ePaneSpec& b) { return a.type < b.type; });
    for (const ePaneSpec& spec : favourites) {
        const ePaneTitle title = paneTitleFromSpec(spec);
        addItem(folder, title.caption, title.iconName, spec, true);
    }
}

int eMainTreeView::iconIndex(const wxString& iconName)
{
    const auto* name = std::find(std::begin(kIconNames), std::end(kIconNames), iconName);
    return name == std::end(kIconNames) ? 0 : static_cast<int>(name - kIconNames);
}

void eMainTreeView::buildImageList()
{
    wxVector<wxBitmapBundle> images;
    for (const char* name : kIconNames)
        images.push_back(theIconRegistry.getBitmap(name));
    SetImages(images);
}

int eMainTreeView::addFolder(const wxString& caption, const wxString& iconName)
{
    m_items.push_back({caption, iconIndex(iconName), kRoot, true, true, false, {}});
    return static_cast<int>(m_items.size()) - 1;
}

void eMainTreeView::addItem(int parent, const wxString& caption, const wxString& iconName, const ePaneSpec& spec,
                            bool favourite)
{
    m_items.push_back({caption, iconIndex(iconName), parent, false, false, favourite, spec});
}

#include "UI/Panes/ChildrenManager.h"

#include "Engine/Settings/FavouritePanes.h"
#include "Engine/Store/AlarmList.h"
#include "UI/Messages/GuiNotifier.h"
#include "UI/Panes/CommandIds.h"
#include "UI/Panes/ContainerPane.h"
#include "UI/Panes/ContainerPaneCaption.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Panes/GridSplitterWindow.h"
#include "UI/Panes/Heartbeat.h"
#include "UI/Panes/PaneFactory.h"
#include "UI/Panes/PaneKeys.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/scopeguard.h>

eChildrenManager theChildrenManager;

namespace {

constexpr int kCyclesPerSlowTick = 3;

using eGraphLists = std::vector<std::unique_ptr<eGraphTab>>;

eGraphLists::iterator findTab(eGraphLists& tabs, const eGraphTab& tab)
{
    return std::ranges::find(tabs, &tab, &std::unique_ptr<eGraphTab>::get);
}

template <typename Visitor>
void forEachGraph(eGraphLists& tabs, const Visitor& visit)
{
    for (const auto& tab : tabs)
        std::ranges::for_each(tab->graphs, visit);
}

auto findFavourite(const ePaneSpec& spec)
{
    return std::ranges::find_if(theFavouritePanes, [&](const eFavouritePane& favourite) {
        return favourite.type == spec.type && favourite.settings == spec.settings.entries();
    });
}

/// Climbs from the node until a list has a member further that way.
eContainerPane* neighbourOf(const eGridNode& start, wxDirection direction, eContainerPane* sidePane)
{
    for (const eGridNode* node = &start; node->parent; node = node->parent) {
        const eGridNode& list = *node->parent;
        if (list.horizontal != isHorizontal(direction))
            continue;
        const std::size_t index = node->indexInParent();
        if (isBackward(direction) ? index > 0 : index + 1 < list.children.size())
            return edgePaneOf(*list.children[isBackward(direction) ? index - 1 : index + 1], direction);
        if (isBackward(direction) && node == &start && sidePane)
            return sidePane;
    }
    return nullptr;
}

}  // namespace

eChildrenManager::eChildrenManager()
    : m_subscription(theBroadcast.subscribe([this](eChange change) {
          if (change == eChange::ChannelReferences)
              refreshChannelReferences();
      }))
{
}

eChildrenManager::~eChildrenManager() = default;

void eChildrenManager::init()
{
    m_keys = std::make_unique<ePaneKeys>(*theContainerWindow);
    m_heartbeat = std::make_unique<eHeartbeat>([this] {
        if (!wxTheApp->IsScheduledForDestruction(wxGetTopLevelParent(theContainerWindow)))
            onTimer();
    });
}

void eChildrenManager::shutdown()
{
    m_heartbeat.reset();
    m_keys.reset();
    showAlarmLabels = {};
    forgetAllPanes();
    if (theContainerWindow)
        theContainerWindow->removeAllDesktops();
}

void eChildrenManager::reset()
{
    shutdown();
    graphLists.clear();
    customGroupChannels = {};
    channelSimulatorValues.clear();
    layoutPath.clear();
    m_tickPhase = 0;
}

// Heartbeat

void eChildrenManager::onTimer()
{
    if (m_tickInProgress || isProgressRunning())
        return;
    m_tickInProgress = true;
    wxON_BLOCK_EXIT_SET(m_tickInProgress, false);

    const eAlarmLabels& labels = theAlarmList.updateAlarmLabels();
    if (showAlarmLabels)
        showAlarmLabels(labels);
    tickPanes();
}

void eChildrenManager::tickPanes()
{
    m_tickPhase = (m_tickPhase + 1) % kCyclesPerSlowTick;

    // By index: a pane may open another.
    for (std::size_t i = 0; i < m_livePanes.size(); ++i) {
        if (m_livePanes[i]->wantsEveryTick() || m_tickPhase == 0)
            m_livePanes[i]->tick();
    }

    // The graph log drives the playback from whichever desktop it is on.
    if (!theContainerWindow)
        return;
    const auto wantsTickOffView = [this](const eGridNode& node) {
        return node.pane->wantsEveryTick() && !isLive(node.pane);
    };
    for (const auto& desktop : theContainerWindow->grid().desktops()) {
        if (const eGridNode* node = desktop->findPaneNode(wantsTickOffView)) {
            node->pane->tick();
            return;
        }
    }
}

// Live panes

bool eChildrenManager::isLive(const eContainerPane* pane) const
{
    return std::ranges::count(m_livePanes, pane) > 0;
}

void eChildrenManager::registerPane(eContainerPane& pane)
{
    if (!isLive(&pane))
        m_livePanes.push_back(&pane);
}

void eChildrenManager::unregisterPane(eContainerPane& pane)
{
    if (std::erase(m_livePanes, &pane) > 0)
        pane.setActive(false);
}

void eChildrenManager::forgetAllPanes()
{
    for (eContainerPane* pane : std::exchange(m_livePanes, {}))
        pane->setActive(false);
}

eContainerPane* eChildrenManager::activePane() const
{
    const auto active = std::ranges::find_if(m_livePanes, &eContainerPane::isActive);
    return active == m_livePanes.end() ? nullptr : *active;
}

void eChildrenManager::setActivePane(eContainerPane* pane)
{
    // Activating a pane moves the focus, and a move of the focus activates a pane.
    if (m_activating)
        return;
    m_activating = true;
    wxON_BLOCK_EXIT_SET(m_activating, false);
    for (eContainerPane* each : m_livePanes)
        each->setActive(each == pane);
}

void eChildrenManager::reactivateActivePane()
{
    if (eContainerPane* pane = activePane()) {
        pane->setActive(false);
        setActivePane(pane);
    }
}

eContainerPane* eChildrenManager::firstPane() const
{
    eDesktopNode* desktop = theContainerWindow ? theContainerWindow->grid().currentDesktop() : nullptr;
    return desktop ? desktop->firstPane() : nullptr;
}

void eChildrenManager::cyclePanes(int step)
{
    if (!theContainerWindow)
        return;
    theContainerWindow->leaveFullSizeMode();
    std::vector<eContainerPane*> panes = theContainerWindow->currentDesktopPanes();
    if (eContainerPane* side = theContainerWindow->sidePanelPane())
        panes.push_back(side);
    if (panes.empty())
        return;

    // No active pane counts as the first.
    const auto count = std::ssize(panes);
    const auto position = std::ranges::find(panes, activePane()) - panes.begin();
    setActivePane(panes[static_cast<std::size_t>((position + count + step) % count)]);
}

bool eChildrenManager::focusNeighbourPane(wxDirection direction)
{
    if (!theContainerWindow)
        return false;
    theContainerWindow->leaveFullSizeMode();
    const eContainerPane* active = activePane();
    eContainerPane* side = theContainerWindow->sidePanelPane();

    eContainerPane* target = nullptr;
    if (const eGridNode* node = theContainerWindow->grid().findNodeOfPane(active))
        target = neighbourOf(*node, direction, side);
    else
        target = active && direction != wxRIGHT ? side : firstPane();
    if (target)
        setActivePane(target);
    return target != nullptr;
}

void eChildrenManager::duplicateActivePane()
{
    const eContainerPane* pane = activePane();
    if (pane && isDuplicable(pane->typeName()))
        theContainerWindow->addNewPane(wxRIGHT, pane->typeName(), pane->currentSettings());
}

// All panes

std::vector<eContainerPane*> eChildrenManager::collectAllPanes() const
{
    if (!theContainerWindow)
        return {};
    std::vector<eContainerPane*> panes = theContainerWindow->grid().collectAllPanes();
    if (eContainerPane* side = theContainerWindow->sidePanelPane())
        panes.push_back(side);
    return panes;
}

void eChildrenManager::applyColourSchemeToAll()
{
    for (eContainerPane* pane : collectAllPanes())
        pane->applyColourScheme();
    if (theContainerWindow)
        theContainerWindow->Refresh();
}

void eChildrenManager::forwardUndoRedo()
{
    for (eContainerPane* pane : collectAllPanes())
        pane->onUndoRedo();
}

// Favourites

std::vector<ePaneSpec> eChildrenManager::favourites() const
{
    std::vector<ePaneSpec> specs;
    specs.reserve(theFavouritePanes.size());
    for (const eFavouritePane& favourite : theFavouritePanes)
        specs.push_back({favourite.type, ePaneSettings(favourite.settings)});
    return specs;
}

bool eChildrenManager::isFavourite(const ePaneSpec& spec) const
{
    return findFavourite(spec) != theFavouritePanes.end();
}

void eChildrenManager::addFavourite(const ePaneSpec& spec)
{
    if (theFavouritePanes.size() >= kMaxFavouritePanes) {
        showMessageBox(
            formatText("There are %zu favourite panels already: remove one to add another.", kMaxFavouritePanes),
            wxOK | wxICON_INFORMATION);
        return;
    }
    theFavouritePanes.push_back({spec.type, spec.settings.entries()});
    refreshFavouriteMarks();
}

void eChildrenManager::removeFavourite(const ePaneSpec& spec)
{
    if (const auto favourite = findFavourite(spec); favourite != theFavouritePanes.end())
        theFavouritePanes.erase(favourite);
    refreshFavouriteMarks();
}

void eChildrenManager::refreshFavouriteMarks()
{
    for (const eContainerPane* pane : m_livePanes) {
        if (pane->caption())
            pane->caption()->Refresh();
    }
    postFrameCommand(kCommandFavouritesChanged);
}

// The graph log's tabs and the custom groups

eGraphTab& eChildrenManager::addGraphList(std::unique_ptr<eGraphTab> tab)
{
    return *graphLists.emplace_back(std::move(tab));
}

eGraphTab& eChildrenManager::insertGraphList(std::unique_ptr<eGraphTab> tab, int index)
{
    const auto place = graphLists.begin() + std::clamp<std::ptrdiff_t>(index, 0, std::ssize(graphLists));
    return **graphLists.insert(place, std::move(tab));
}

std::unique_ptr<eGraphTab> eChildrenManager::removeGraphList(const eGraphTab& tab)
{
    const auto place = findTab(graphLists, tab);
    if (place == graphLists.end())
        return nullptr;
    std::unique_ptr<eGraphTab> removed = std::move(*place);
    graphLists.erase(place);
    return removed;
}

void eChildrenManager::moveGraphListUp(const eGraphTab& tab)
{
    if (const auto place = findTab(graphLists, tab); place != graphLists.end() && place != graphLists.begin())
        std::iter_swap(place, place - 1);
}

void eChildrenManager::moveGraphListDown(const eGraphTab& tab)
{
    if (const auto place = findTab(graphLists, tab); graphLists.end() - place > 1)
        std::iter_swap(place, place + 1);
}

void eChildrenManager::invalidateGraphsUsingChannel(eChannelId id)
{
    forEachGraph(graphLists, [id](eGraph& graph) {
        if (graph.containsChannel(id))
            graph.regroupAxes(true);
    });
}

void eChildrenManager::refreshChannelReferences()
{
    forEachGraph(graphLists, &eGraph::resolveChannels);
    for (auto& group : customGroupChannels)
        std::ranges::for_each(group, &eChannelRef::resolve);
}

void eChildrenManager::resolveLoadedReferences()
{
    forEachGraph(graphLists, &eGraph::refreshChannelNames);
    for (auto& group : customGroupChannels)
        std::ranges::for_each(group, &eChannelRef::resolveByName);
}

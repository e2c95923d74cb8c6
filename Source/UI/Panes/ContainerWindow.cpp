#include "UI/Panes/ContainerWindow.h"

#include "Engine/Base/Trace.h"
#include "Engine/Laps/LapRefresh.h"
#include "Engine/Store/LogStore.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/ChoosePaneType.h"
#include "UI/Panes/ContainerPane.h"
#include "UI/Panes/ContainerPaneCaption.h"
#include "UI/Panes/GridSplitterWindow.h"
#include "UI/Panes/PaneFactory.h"
#include "UI/Panes/TabWindow.h"

#include <wx/sizer.h>

namespace {

/// The size of a new node, and the proportion of one added at the end.
constexpr int kNewNodeSize = 200;

}  // namespace

eContainerWindow::eContainerWindow(wxWindow* frame)
    : wxPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), paneChooser(choosePaneType),
      m_tabs(new eTabWindow(this, *this, "Desktop")), m_grid(new eGridSplitterWindow(this))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_tabs, wxSizerFlags().Expand());
    sizer->Add(m_grid, wxSizerFlags(1).Expand());
    SetSizer(sizer);

    computeCaptionHeight();
    theContainerWindow = this;
    theChildrenManager.init();
}

eContainerWindow::~eContainerWindow()
{
    if (theContainerWindow != this)
        return;
    theChildrenManager.shutdown();
    theContainerWindow = nullptr;
}

// Placing panes

ePaneSpec eContainerWindow::completeRequest(const wxString& type, const ePaneSettings& settings)
{
    if (type.empty() && paneChooser)
        return paneChooser(wxGetTopLevelParent(this));
    return {type, settings};
}

eContainerPane* eContainerWindow::activateSinglePane(const ePaneSpec& request)
{
    eContainerPane* pane = isDuplicable(request.type) ? nullptr : m_grid->currentDesktop()->findPane(request.type, {});
    if (pane)
        theChildrenManager.setActivePane(pane);
    return pane;
}

eContainerPane* eContainerWindow::createPaneForSpec(const ePaneSpec& request)
{
    if (eContainerPane* shared = isDuplicable(request.type) ? nullptr : m_grid->findPaneOnAnyDesktop(request.type, {}))
        return shared;
    eContainerPane* pane = createPane(request.type);
    if (pane)
        pane->loadSettings(request.settings);
    return pane;
}

void eContainerWindow::showAddedPane(eContainerPane& pane)
{
    m_grid->updateLayout();
    pane.Layout();
    pane.Show();
    theChildrenManager.registerPane(pane);
    theChildrenManager.setActivePane(&pane);
}

eContainerPane* eContainerWindow::addNewPane(wxDirection side, const wxString& type, const ePaneSettings& settings)
{
    const eContainerPane* active = theChildrenManager.activePane();
    const eContainerPane* reference = active ? active : theChildrenManager.firstPane();
    if (!m_grid->findNodeOfPane(reference))
        return addNewPaneAtEndBySpec();

    const ePaneSpec request = completeRequest(type, settings);
    if (request.type.empty())
        return nullptr;
    leaveFullSizeMode();
    if (eContainerPane* present = activateSinglePane(request))
        return present;

    auto node = std::make_unique<eGridNode>();
    eContainerPane* pane = node->pane = createPaneForSpec(request);
    if (!pane)
        return nullptr;
    node->size = kNewNodeSize;
    insertNode(*m_grid->findNodeOfPane(reference), side, std::move(node));
    showAddedPane(*pane);
    return pane;
}

eContainerPane* eContainerWindow::addNewPaneAtEnd(const wxString& type, const ePaneSettings& settings)
{
    leaveFullSizeMode();
    eDesktopNode* desktop = m_grid->currentDesktop();
    if (!desktop)
        return nullptr;
    if (eContainerPane* present = desktop->findPane(type, settings)) {
        theChildrenManager.setActivePane(present);
        return present;
    }

    eContainerPane* pane = createPaneForSpec({type, settings});
    if (pane) {
        desktop->appendPaneNode(*pane, kNewNodeSize).proportion = kNewNodeSize;
        showAddedPane(*pane);
    }
    return pane;
}

eContainerPane* eContainerWindow::addNewPaneAtEndBySpec(const wxString& type, const ePaneSettings& settings)
{
    const ePaneSpec request = completeRequest(type, settings);
    return request.type.empty() ? nullptr : addNewPaneAtEnd(request.type, request.settings);
}

eContainerPane* eContainerWindow::replacePane()
{
    eContainerPane* old = theChildrenManager.activePane();
    if (!m_grid->findNodeOfPane(old))
        return nullptr;
    const ePaneSpec request = completeRequest({}, {});
    if (request.type.empty())
        return nullptr;
    leaveFullSizeMode();
    if (eContainerPane* present = activateSinglePane(request))
        return present;

    eContainerPane* pane = createPaneForSpec(request);
    if (!pane)
        return nullptr;
    eGridNode& node = *m_grid->findNodeOfPane(old);
    node.pane = pane;
    node.settings.clear();
    theChildrenManager.unregisterPane(*old);
    m_grid->releasePane(*old);
    showAddedPane(*pane);
    return pane;
}

void eContainerWindow::onClosePane()
{
    leaveFullSizeMode();
    eContainerPane* pane = theChildrenManager.activePane();
    eContainerPane* first = theChildrenManager.firstPane();
    eGridNode* node = m_grid->findNodeOfPane(pane);
    if (!node) {
        if (first)
            theChildrenManager.setActivePane(first);
        return;
    }

    theChildrenManager.cyclePanes(pane == first ? 1 : -1);
    removeNode(*node);
    theChildrenManager.unregisterPane(*pane);
    m_grid->releasePane(*pane);
    m_grid->updateLayout();
    if (!theChildrenManager.activePane())
        activateFirstPane();
}

// Full size

bool eContainerWindow::isFullSize() const
{
    return m_grid->fullSizePane() != nullptr;
}

void eContainerWindow::enterFullSizeMode()
{
    eContainerPane* pane = theChildrenManager.activePane();
    if (m_grid->findNodeOfPane(pane))
        m_grid->setFullSizePane(pane);
}

void eContainerWindow::leaveFullSizeMode()
{
    if (isFullSize())
        m_grid->setFullSizePane(nullptr);
}

void eContainerWindow::toggleFullSizePane()
{
    if (isFullSize())
        leaveFullSizeMode();
    else
        enterFullSizeMode();
}

// The panes on view

std::vector<eContainerPane*> eContainerWindow::currentDesktopPanes() const
{
    eDesktopNode* desktop = m_grid->currentDesktop();
    return desktop ? desktop->collectPanes() : std::vector<eContainerPane*>();
}

eContainerPane* eContainerWindow::sidePanelPane() const
{
    return dynamic_cast<eContainerPane*>(m_sidePanelPane.get());
}

void eContainerWindow::setSidePanelPane(eContainerPane* pane)
{
    eContainerPane* old = sidePanelPane();
    if (pane == old)
        return;
    if (old)
        theChildrenManager.unregisterPane(*old);
    m_sidePanelPane = pane;
    if (pane)
        theChildrenManager.registerPane(*pane);
    if (!theChildrenManager.activePane())
        activateFirstPane();
}

void eContainerWindow::registerLivePanes()
{
    if (eContainerPane* side = sidePanelPane())
        theChildrenManager.registerPane(*side);
    for (eContainerPane* pane : currentDesktopPanes())
        theChildrenManager.registerPane(*pane);
}

void eContainerWindow::activateFirstPane()
{
    eContainerPane* first = isFullSize() ? m_grid->fullSizePane() : theChildrenManager.firstPane();
    if (first || sidePanelPane())
        theChildrenManager.setActivePane(first ? first : sidePanelPane());
    else
        m_grid->SetFocus();  // keys reach the frame only through a window that has the focus
}

void eContainerWindow::showCurrentDesktop()
{
    m_grid->updateLayout();
    for (eContainerPane* pane : currentDesktopPanes()) {
        pane->Layout();
        pane->Show();
    }
    registerLivePanes();
    activateFirstPane();
}

// Desktops

void eContainerWindow::removeAllDesktops()
{
    theChildrenManager.forgetAllPanes();
    m_tabs->removeAllTabs();
    m_grid->removeAllDesktops();
}

void eContainerWindow::stepDesktop(int step)
{
    if (const int count = m_tabs->tabCount(); count > 0)
        m_tabs->selectTab((m_tabs->activeTabIndex() + count + step) % count);
}

void eContainerWindow::onTabSelected(int index, const eTabData&, bool)
{
    leaveFullSizeMode();
    m_grid->saveCurrentDesktopSettings();
    theChildrenManager.forgetAllPanes();
    for (eContainerPane* pane : currentDesktopPanes())
        pane->Hide();

    m_grid->selectDesktop(index);
    m_grid->desktop(index).loadPaneSettings();
    theBroadcast.send(eChange::Desktop);
    if (theLogStore.playing)
        refreshAllViews();
    showCurrentDesktop();
}

eTabData eContainerWindow::onTabAdded(int index, wxString& name)
{
    m_grid->insertDesktop(index, std::make_unique<eDesktopNode>()).name = name;
    return {};
}

eTabData eContainerWindow::OnTabDuplicated(int index, const eTabData&, wxString& newName)
{
    debugTrace("OnTabDuplicated\n");
    m_grid->saveCurrentDesktopSettings();
    const eDesktopNode& source = m_grid->desktop(index);
    eDesktopNode& copy = m_grid->insertDesktop(index + 1, std::make_unique<eDesktopNode>());
    copy.name = newName;
    copy.storedWidth = source.storedWidth;
    copy.storedHeight = source.storedHeight;
    copy.copyChildrenOf(source);
    return {};
}

void eContainerWindow::OnTabClosed(int index, const eTabData&)
{
    debugTrace("OnTabClosed\n");
    m_grid->removeDesktop(index);
}

void eContainerWindow::onTabRename(int index, const eTabData&, const wxString& newName, eRenameMode)
{
    m_grid->desktop(index).name = newName;
}

void eContainerWindow::onAfterTabRename(int, const eTabData&)
{
    debugTrace("onAfterTabRename\n");
    if (theChildrenManager.activePane())
        theChildrenManager.reactivateActivePane();
    else
        activateFirstPane();
}

void eContainerWindow::onTabMovedLeft(int index, const eTabData&)
{
    m_grid->swapDesktops(index - 1, index);
}

void eContainerWindow::onTabMovedRight(int index, const eTabData&)
{
    m_grid->swapDesktops(index, index + 1);
}

#include "UI/Graph/GraphTabs.h"

#include "UI/Graph/GraphLogDrawer.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/TabWindow.h"

namespace {

/// The model of a tab's drawer, if it is still in the lists.
eGraphTab* listedTab(const eTabData& data)
{
    const auto* drawer = static_cast<const eGraphLogDrawer*>(data.get());
    const auto isDrawn = [drawer](const auto& tab) { return drawer && drawer->draws(tab.get()); };
    const auto place = std::ranges::find_if(theChildrenManager.graphLists, isDrawn);
    return place == theChildrenManager.graphLists.end() ? nullptr : place->get();
}

}  // namespace

eGraphTabs::eGraphTabs(wxWindow& content) : m_content(content), m_row(new eTabWindow(content.GetParent(), *this, "Tab"))
{
}

bool eGraphTabs::rowMatchesLists() const
{
    const auto& lists = theChildrenManager.graphLists;
    if (m_row->tabCount() != std::ssize(lists))
        return false;
    for (int index = 0; index < m_row->tabCount(); ++index) {
        const eTab& tab = m_row->tab(index);
        if (listedTab(tab.data()) != lists[index].get() || tab.name() != lists[index]->name)
            return false;
    }
    return true;
}

void eGraphTabs::rebuildDrawers()
{
    if (!m_wantedName)
        m_wantedName = activeTabName();
    m_activeDrawer.reset();
    m_row->removeAllTabs();
    for (const auto& tab : theChildrenManager.graphLists)
        m_row->addTab({tab->name, std::make_shared<eGraphLogDrawer>(*tab), true});
}

eGraphLogDrawer* eGraphTabs::activeDrawer()
{
    if (!rowMatchesLists())
        rebuildDrawers();
    if (m_wantedName && m_row->tabCount() > 0) {
        int index = m_row->tabCount() - 1;
        while (index > 0 && m_row->tab(index).name() != *m_wantedName)
            --index;
        m_wantedName.reset();
        m_row->activateTab(m_row->tab(index), true);
    }
    return m_activeDrawer.get();
}

const eGraphTab* eGraphTabs::shownTab() const
{
    return listedTab(m_activeDrawer);
}

wxString eGraphTabs::activeTabName() const
{
    if (m_wantedName)
        return *m_wantedName;
    if (const eGraphTab* tab = shownTab())
        return tab->name;
    return m_activeDrawer ? m_row->tab(m_row->activeTabIndex()).name() : wxString();
}

bool eGraphTabs::isRenaming() const
{
    for (int index = 0; index < m_row->tabCount(); ++index) {
        if (m_row->tab(index).isRenaming())
            return true;
    }
    return false;
}

void eGraphTabs::onTabSelected(int, const eTabData& data, bool programmatic)
{
    m_activeDrawer = std::static_pointer_cast<eGraphLogDrawer>(data);
    if (!programmatic)
        m_wantedName.reset();
    m_content.Refresh(false);
}

eTabData eGraphTabs::onTabAdded(int, wxString& name)
{
    return std::make_shared<eGraphLogDrawer>(theChildrenManager.addGraphList(std::make_unique<eGraphTab>(name)));
}

eTabData eGraphTabs::OnTabDuplicated(int index, const eTabData& data, wxString& newName)
{
    const eGraphTab* source = listedTab(data);
    auto copy = std::make_unique<eGraphTab>(source ? *source : eGraphTab());
    copy->name = newName;
    return std::make_shared<eGraphLogDrawer>(theChildrenManager.insertGraphList(std::move(copy), index + 1));
}

void eGraphTabs::OnTabClosed(int, const eTabData& data)
{
    if (const eGraphTab* tab = listedTab(data))
        theChildrenManager.removeGraphList(*tab);
}

void eGraphTabs::onTabRename(int, const eTabData& data, const wxString& newName, eRenameMode)
{
    if (eGraphTab* tab = listedTab(data))
        tab->name = newName;
}

void eGraphTabs::onTabMovedLeft(int, const eTabData& data)
{
    if (const eGraphTab* tab = listedTab(data))
        theChildrenManager.moveGraphListUp(*tab);
}

void eGraphTabs::onTabMovedRight(int, const eTabData& data)
{
    if (const eGraphTab* tab = listedTab(data))
        theChildrenManager.moveGraphListDown(*tab);
}

void eGraphTabs::focusTabContent()
{
    m_content.SetFocus();
}

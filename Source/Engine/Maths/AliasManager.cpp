#include "Engine/Maths/AliasManager.h"

#include "Engine/Base/ChoiceItemList.h"
#include "Engine/Base/Text.h"
#include "Engine/Maths/DefinitionGroups.h"
#include "Engine/Maths/DefinitionList.h"
#include "Engine/Maths/MathManager.h"

eAliasManager theAliasManager;

namespace {

eChannelId channelNamed(const wxString& name)
{
    return name.empty() ? kNoChannel : findChannelByName(name);
}

bool isSlot(int slot)
{
    return slot >= 0 && slot < kMaxAliases;
}

}  // namespace

int eAliasManager::findAlias(const wxString& name) const
{
    return positionWhere(m_aliases, [&](const eAlias& alias) { return !alias.isFree() && alias.name == name; });
}

int eAliasManager::findAliasIgnoringCase(const wxString& name) const
{
    return positionWhere(m_aliases,
                         [&](const eAlias& alias) { return !alias.isFree() && equalsIgnoringCase(alias.name, name); });
}

wxString eAliasManager::aliasName(int slot) const
{
    return isSlot(slot) ? m_aliases[slot].name : wxString();
}

eChannelId eAliasManager::resolvedChannel(int slot) const
{
    return isSlot(slot) ? m_aliases[slot].resolved : kNoChannel;
}

void eAliasManager::appendToChannelList(eChoiceItemList& list, int first, int end) const
{
    auto place = list.begin();
    for (const eAlias& alias : m_aliases) {
        if (!alias.isFree() && alias.id >= first && alias.id < end)
            place = list.insert(place, {alias.name, static_cast<int>(makeAliasId(alias.id))}) + 1;
    }
}

int eAliasManager::addAlias(const wxString& name, const eAliasChannels& channels, bool isLocked)
{
    const int slot = insert({.name = name, .channels = channels, .isLocked = isLocked});
    theMathManager.finishEdit();
    return slot;
}

int eAliasManager::insert(eAlias alias)
{
    const int slot = positionWhere(m_aliases, [](const eAlias& other) { return other.isFree(); });
    if (slot >= 0) {
        alias.id = slot;
        m_aliases[slot] = std::move(alias);
    }
    return slot;
}

void eAliasManager::setName(int slot, const wxString& name)
{
    m_aliases[slot].name = name;
    theMathManager.finishEdit();
}

void eAliasManager::setChannels(int slot, const eAliasChannels& channels)
{
    m_aliases[slot].channels = channels;
    theMathManager.finishEdit();
}

void eAliasManager::removeAlias(int slot)
{
    erase(slot);
    theMathManager.finishEdit();
}

void eAliasManager::erase(int slot)
{
    m_aliases[slot] = {};
    theDefinitionGroups().forget(eMathKind::Alias, slot);
}

void eAliasManager::removeUnlocked()
{
    for (const eAlias& alias : m_aliases) {
        if (!alias.isFree() && !alias.isLocked)
            erase(alias.id);
    }
    theMathManager.finishEdit();
}

void eAliasManager::resolveAll()
{
    for (eAlias& alias : m_aliases) {
        alias.resolved = kNoChannel;
        for (const wxString& name : alias.channels) {
            if (alias.resolved == kNoChannel)
                alias.resolved = channelNamed(name);
        }
    }
}

bool eAliasManager::merge(const std::vector<eAlias>& aliases)
{
    return mergeByName(m_aliases, aliases, std::bind_front(&eAliasManager::findAliasIgnoringCase, this),
                       std::bind_front(&eAliasManager::insert, this));
}

eChannelReader resolveChannelOrAlias(const wxString& aliasName, const wxString& channelName,
                                     const wxString& fallbackName)
{
    if (const eChannelReader named(channelNamed(channelName)); named.hasData())
        return named;
    const int slot = aliasName.empty() ? -1 : theAliasManager.findAliasIgnoringCase(aliasName);
    const eChannelId target = theAliasManager.resolvedChannel(slot);
    return eChannelReader(target != kNoChannel ? target : channelNamed(fallbackName));
}

#include "Engine/TreeGroups/TreeGroupManager.h"

#include "Engine/Maths/AliasManager.h"
#include "Engine/Maths/DefinitionList.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Maths/ReportManager.h"

eTreeGroupManager theTreeGroupManager;

int findMemberPosition(eGroupMember member)
{
    switch (member.kind) {
    case eMathKind::Channel: return theMathManager.findChannelIndex(member.id);
    case eMathKind::Constant: return theMathManager.findConstantIndex(member.id);
    case eMathKind::Alias: return member.id < 0 ? -1 : positionWith(theAliasManager.aliases(), &eAlias::id, member.id);
    case eMathKind::Report: return theReportManager.findReportIndex(member.id);
    case eMathKind::Group: break;
    }
    return -1;
}

int eTreeGroupManager::findGroupIndex(int groupId) const
{
    return positionWith(m_groups, &eTreeGroup::id, groupId);
}

bool eTreeGroupManager::isNameFree(const wxString& name) const
{
    return positionWith(m_groups, &eTreeGroup::name, name) < 0;
}

int eTreeGroupManager::groupOf(eGroupMember member) const
{
    for (const eTreeGroup& group : m_groups) {
        if (std::find(group.members.begin(), group.members.end(), member) != group.members.end())
            return group.id;
    }
    return -1;
}

int eTreeGroupManager::addGroup(const wxString& name)
{
    theMathManager.setModified();
    return insert({.name = name});
}

int eTreeGroupManager::insert(eTreeGroup group)
{
    group.id = m_groups.empty() ? 0 : m_groups.back().id + 1;
    return m_groups.emplace_back(std::move(group)).id;
}

void eTreeGroupManager::renameGroup(int groupId, const wxString& name)
{
    if (const int groupIndex = findGroupIndex(groupId); groupIndex >= 0) {
        m_groups[groupIndex].name = name;
        theMathManager.setModified();
    }
}

void eTreeGroupManager::removeGroupWithMembers(int groupIndex)
{
    const std::vector<eGroupMember> members = std::move(m_groups[groupIndex].members);
    m_groups.erase(m_groups.begin() + groupIndex);
    theMathManager.setModified();
    for (const eGroupMember& member : members) {
        if (member.kind == eMathKind::Channel)
            theMathManager.removeChannel(member.id);
        else if (member.kind == eMathKind::Constant)
            theMathManager.removeConstant(findMemberPosition(member));
        else if (member.kind == eMathKind::Alias)
            theAliasManager.removeAlias(member.id);
    }
}

void eTreeGroupManager::removeUnlocked()
{
    std::erase_if(m_groups, [](const eTreeGroup& group) { return !group.isLocked; });
    theMathManager.setModified();
}

void eTreeGroupManager::moveItem(int sourceGroupId, int targetGroupId, int elementId, eMathKind kind)
{
    if (sourceGroupId == targetGroupId)
        return;
    if (const int targetIndex = findGroupIndex(targetGroupId); targetIndex >= 0)
        join(targetIndex, {kind, elementId});
    else
        forget({kind, elementId});
    theMathManager.setModified();
}

void eTreeGroupManager::join(int groupIndex, eGroupMember member)
{
    forget(member);
    if (findMemberPosition(member) >= 0)
        m_groups[groupIndex].members.push_back(member);
}

void eTreeGroupManager::forget(eGroupMember member)
{
    for (eTreeGroup& group : m_groups)
        std::erase(group.members, member);
}

void eTreeGroupManager::merge(const eTreeGroup& group)
{
    const eTreeGroup empty{.name = group.name, .isLocked = group.isLocked};
    int position = positionWith(m_groups, &eTreeGroup::name, group.name);
    if (position >= 0)
        replaceDefinition(m_groups[position], empty);
    else
        position = findGroupIndex(insert(empty));
    for (const eGroupMember& member : group.members)
        join(position, member);
}

// Also holds the manager's own file operations.
#include "Engine/TreeGroups/TreeGroupFile.h"

#include "Engine/Maths/AliasManager.h"
#include "Engine/Maths/MathDefinitions.h"
#include "Engine/Maths/MathFile.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Maths/ReportManager.h"
#include "Engine/TreeGroups/TreeGroupManager.h"

namespace {

template <typename Definition>
int idAt(const std::vector<Definition>& list, int position)
{
    return position < 0 ? -1 : list[position].id;
}

/// -1 when nothing of that kind has the name.
int memberId(const eGroupDefinition::Member& member)
{
    switch (member.kind) {
    case eMathKind::Channel: return idAt(theMathManager.channels(), theMathManager.findChannel(member.name));
    case eMathKind::Constant: return idAt(theMathManager.constants(), theMathManager.findConstant(member.name));
    case eMathKind::Alias: return theAliasManager.findAliasIgnoringCase(member.name);
    case eMathKind::Report: return idAt(theReportManager.reports(), theReportManager.findReport(member.name));
    case eMathKind::Group: break;
    }
    return -1;
}

wxString memberName(eGroupMember member)
{
    const int position = findMemberPosition(member);
    switch (member.kind) {
    case eMathKind::Channel: return theMathManager.channels()[position].name;
    case eMathKind::Constant: return theMathManager.constants()[position].name;
    case eMathKind::Alias: return theAliasManager.aliasName(position);
    case eMathKind::Report: return theReportManager.reports()[position].name;
    case eMathKind::Group: break;
    }
    return {};
}

}  // namespace

std::vector<eGroupDefinition> groupDefinitions()
{
    std::vector<eGroupDefinition> definitions;
    for (const eTreeGroup& group : theTreeGroupManager.groups()) {
        definitions.push_back({group.name, group.isLocked});
        for (const eGroupMember& member : group.members)
            definitions.back().members.push_back({member.kind, memberName(member)});
    }
    return definitions;
}

void mergeGroupDefinitions(const std::vector<eGroupDefinition>& groups)
{
    for (const eGroupDefinition& named : groups) {
        eTreeGroup group{.name = named.name, .isLocked = named.isLocked};
        for (const eGroupDefinition::Member& member : named.members)
            group.members.push_back({member.kind, memberId(member)});
        theTreeGroupManager.merge(group);
    }
}

bool eTreeGroupManager::loadGroupsXML(const wxString& path)
{
    const std::optional<eMathDefinitions> file = readMathFile(path);
    if (!file)
        return false;
    eMathDefinitions groups{.groups = file->groups};
    dropRepeatedNames(groups, path);
    mergeDefinitions(groups);
    return true;
}

bool eTreeGroupManager::loadDefault()
{
    return loadGroupsXML(defaultMathPath());
}

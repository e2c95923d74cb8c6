#include "Engine/Maths/DefinitionGroups.h"

#include "Engine/Maths/MathDefinitions.h"

#include <utility>

namespace {

eDefinitionGroups* installedGroups = nullptr;

}  // namespace

void eDefinitionGroups::merge(const std::vector<eGroupDefinition>& /*groups*/) {}

std::vector<eGroupDefinition> eDefinitionGroups::definitions() const
{
    return {};
}

eDefinitionGroups& theDefinitionGroups()
{
    static eDefinitionGroups none;
    return installedGroups ? *installedGroups : none;
}

eDefinitionGroups* setDefinitionGroups(eDefinitionGroups* groups)
{
    return std::exchange(installedGroups, groups);
}

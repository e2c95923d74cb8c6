// The groups' block of a maths file, in which a group names its members, since ids last only while the program runs.
#pragma once

#include <vector>

struct eGroupDefinition;

/// The groups of `theTreeGroupManager`, in their order, each with its members in the order they joined.
[[nodiscard]] std::vector<eGroupDefinition> groupDefinitions();

/// Adds each group, or replaces the one of the same name, with those of its members that are defined by now.
void mergeGroupDefinitions(const std::vector<eGroupDefinition>& groups);

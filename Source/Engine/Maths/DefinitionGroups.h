// What the maths layer tells the groups in which the maths editor shows the definitions, and what it asks of them: the
// groups lie above the managers, whose definitions they name.
#pragma once

#include "Engine/Maths/MathKind.h"

#include <vector>

struct eGroupDefinition;

/// This base holds no groups: a maths file's groups are dropped, and none are written.
class eDefinitionGroups {
public:
    virtual ~eDefinitionGroups() = default;

    /// The definition has left its manager. For an alias, `id` is its slot.
    virtual void forget(eMathKind /*kind*/, int /*id*/) {}

    /// Before a maths file takes the place of the unlocked definitions.
    virtual void removeUnlocked() {}

    /// Every group, locked ones too.
    virtual void clear() {}

    /// Adds a maths file's groups, or replaces those of the same names, once the definitions they name are merged.
    virtual void merge(const std::vector<eGroupDefinition>& groups);

    /// The groups as a maths file holds them, in their order.
    [[nodiscard]] virtual std::vector<eGroupDefinition> definitions() const;
};

[[nodiscard]] eDefinitionGroups& theDefinitionGroups();

/// Installs the groups, which must outlive their use; none restores the base. Returns those before.
eDefinitionGroups* setDefinitionGroups(eDefinitionGroups* groups);

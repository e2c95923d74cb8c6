// The groups in which the maths editor shows the definitions. Positions must be valid.
#pragma once

#include "Engine/Maths/MathKind.h"

#include <vector>

#include <wx/string.h>

/// A definition by its id, which for an alias is its slot.
struct eGroupMember {
    eMathKind kind = eMathKind::Channel;
    int id = -1;

    bool operator==(const eGroupMember&) const = default;
};

struct eTreeGroup {
    int id = -1;
    wxString name;
    bool isLocked = false;
    std::vector<eGroupMember> members;  ///< of all kinds, in the order they joined
};

/// A definition is in at most one group, and leaves it when it is removed from its manager.
class eTreeGroupManager {
public:
    [[nodiscard]] const std::vector<eTreeGroup>& groups() const { return m_groups; }
    [[nodiscard]] int findGroupIndex(int groupId) const;

    /// Compares exactly.
    [[nodiscard]] bool isNameFree(const wxString& name) const;

    /// The id of the definition's group, or -1.
    [[nodiscard]] int groupOf(eGroupMember member) const;

    /// Returns the id of the new, empty group.
    int addGroup(const wxString& name);
    void renameGroup(int groupId, const wxString& name);

    /// Its math channels, constants and aliases are removed too; its reports stay, without a group.
    void removeGroupWithMembers(int groupIndex);

    /// The members stay, without a group.
    void removeUnlocked();

    /// Groups are given by id, -1 being the top level. Ignores a definition that does not exist.
    void moveItem(int sourceGroupId, int targetGroupId, int elementId, eMathKind kind);

    /// Takes the definition out of whichever group holds it.
    void forget(eGroupMember member);

    /// Each adds the groups of a file, with those members that are defined by now. A failure is reported and changes
    /// nothing.
    bool loadGroupsXML(const wxString& path);
    bool loadDefault();

    /// Adds the group, or replaces the one of the same name. Its members leave their other groups.
    void merge(const eTreeGroup& group);

private:
    int insert(eTreeGroup group);
    void join(int groupIndex, eGroupMember member);

    std::vector<eTreeGroup> m_groups;
};

extern eTreeGroupManager theTreeGroupManager;

/// The position of a definition in its manager's list, or -1.
[[nodiscard]] int findMemberPosition(eGroupMember member);

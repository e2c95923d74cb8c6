// Channel colours by channel name, so that they outlast a rebuild of the registry: the defaults of
// colourBehaviour.xml, and the user's choices where they differ from those.
#pragma once

#include "Engine/Channels/ChannelId.h"

#include <map>
#include <vector>

struct eColourAssignment {
    wxString name;
    std::uint8_t colourIndex = 0;
};

class eColourBehaviourMap {
public:
    /// The user's choices. Of several for one name, the first counts.
    [[nodiscard]] const std::vector<eColourAssignment>& assignments() const { return m_assignments; }

    /// Records the user's choice; choosing the default removes the assignment. Leaves the descriptor alone.
    void setBehaviour(eChannelId id, std::uint8_t colourIndex);

    /// Appends an assignment unless the index lies outside the palette.
    void addIfValid(const wxString& name, int colourIndex);
    void append(eColourAssignment assignment);
    void clearAssignments() { m_assignments.clear(); }

    /// The channel's default colour index; 0 without one.
    [[nodiscard]] std::uint8_t defaultBehaviourOf(const eLogChannel& channel) const;

    /// The first default given for a name stays.
    void addDefault(const wxString& name, std::uint8_t colourIndex) { m_defaults.emplace(name, colourIndex); }

    void clear() { *this = {}; }

private:
    std::vector<eColourAssignment> m_assignments;
    std::map<wxString, std::uint8_t> m_defaults;
};

extern eColourBehaviourMap theColourBehaviours;

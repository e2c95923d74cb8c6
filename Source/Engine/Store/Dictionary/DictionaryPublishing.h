// Turns the merged dictionary into the registry's value lists, groups and descriptors.
#pragma once

#include "Engine/Channels/LogChannel.h"
#include "Engine/Store/Dictionary/BaseBuffer.h"

/// Rebuilds `theLogMap` so that each entry's `ch` is its slot. The extended lists follow the enumerations.
void rebuildLogMap(const eBaseBuffer& merged, const std::vector<eParamList>& extendedLists);

/// Takes the samples and display settings of the loaded channels across a rebuild that gives them other slots.
class eChannelMove {
public:
    /// Before the rebuild. `slotMap` leads from the old slots of the dictionary's channels to their new ones.
    explicit eChannelMove(const eIdRemap& slotMap);

    /// After the rebuild. Samples of a device slot that has no new one are freed.
    void finish();

private:
    void followLoggerChannels();

    eIdRemap m_slotMap;
    std::vector<eChannelDisplaySettings> m_settings;
    std::vector<std::pair<int, wxString>> m_loggerChannels;
};

// Aliases such as "@RPM": one name for what each kind of device calls differently.
//
// Every edit acts at once, like those of the math manager. Slots must be valid unless a method says otherwise.
#pragma once

#include "Engine/Channels/AliasLookup.h"
#include "Engine/Store/ChannelReader.h"

#include <array>
#include <vector>

class eChoiceItemList;

inline constexpr int kAliasChannelCount = 5;

/// The candidates, in order of preference; any may be empty.
using eAliasChannels = std::array<wxString, kAliasChannelCount>;

struct eAlias {
    int id = -1;  ///< its slot; -1 while the slot is free
    wxString name;
    eAliasChannels channels;
    bool isLocked = false;
    eChannelId resolved = kNoChannel;

    [[nodiscard]] bool isFree() const { return id < 0; }
};

class eAliasManager {
public:
    /// All `kMaxAliases` slots, free ones included.
    [[nodiscard]] const std::vector<eAlias>& aliases() const { return m_aliases; }

    /// The first slot with that name, or -1. Formulas and stored references ignore case.
    [[nodiscard]] int findAlias(const wxString& name) const;
    [[nodiscard]] int findAliasIgnoringCase(const wxString& name) const;

    /// These two take any index: one that holds no alias gives the empty text and `kNoChannel`.
    [[nodiscard]] wxString aliasName(int slot) const;
    [[nodiscard]] eChannelId resolvedChannel(int slot) const;

    /// Puts the aliases of the slots from `first` up to `end` in front of the list's entries.
    void appendToChannelList(eChoiceItemList& list, int first = 0, int end = kMaxAliases) const;

    /// Takes the first free slot and returns it; -1 when there is none.
    int addAlias(const wxString& name, const eAliasChannels& channels, bool isLocked = false);
    void setName(int slot, const wxString& name);
    void setChannels(int slot, const eAliasChannels& channels);
    void removeAlias(int slot);
    void removeUnlocked();

    /// Points each alias at the first of its channels that the registry now has. Sends no broadcast.
    void resolveAll();

    /// Each adds the aliases of a file. A failure is reported and changes nothing.
    bool loadAliasXML(const wxString& path);
    bool loadDefault();

    /// Adds them, or replaces those of the same names; `eMathManager::applyDefinitions` must follow. False when
    /// slots ran out.
    [[nodiscard]] bool merge(const std::vector<eAlias>& aliases);

private:
    int insert(eAlias alias);
    void erase(int slot);

    std::vector<eAlias> m_aliases = std::vector<eAlias>(kMaxAliases);
};

extern eAliasManager theAliasManager;

/// A reader of the named channel if that has samples, else of what the alias stands for, else of the fallback, else
/// an empty one. Any of the names may be empty.
[[nodiscard]] eChannelReader resolveChannelOrAlias(const wxString& aliasName, const wxString& channelName,
                                                   const wxString& fallbackName);

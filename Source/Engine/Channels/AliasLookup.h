// What the channel model needs to know of aliases, which the maths layer owns.
#pragma once

#include "Engine/Channels/ChannelId.h"

inline constexpr int kMaxAliases = 512;

/// This base knows no aliases. Every method takes any index.
class eAliasLookup {
public:
    virtual ~eAliasLookup() = default;

    /// The first alias of that name, ignoring case, or -1.
    [[nodiscard]] virtual int findAlias(const wxString& /*name*/) const { return -1; }

    /// Empty for an index that holds no alias.
    [[nodiscard]] virtual wxString aliasName(int /*index*/) const { return {}; }

    /// The channel or bit that the alias stands for at present, or `kNoChannel`.
    [[nodiscard]] virtual eChannelId resolvedChannel(int /*index*/) const { return kNoChannel; }
};

[[nodiscard]] const eAliasLookup& theAliasLookup();

/// Installs a lookup, which must outlive its use, or none. Safe before `main`. Returns the one before.
const eAliasLookup* setAliasLookup(const eAliasLookup* lookup);

/// What an alias id stands for; any other id unchanged.
[[nodiscard]] inline eChannelId resolveAlias(eChannelId id)
{
    return isAliasId(id) ? theAliasLookup().resolvedChannel(aliasIndex(id)) : id;
}

// Aliases for tests of the layers below the maths.
#pragma once

#include "Engine/Base/Text.h"
#include "Engine/Channels/AliasLookup.h"

#include <vector>

/// Stands in for the alias table for as long as it lives.
class eTestAliases : public eAliasLookup {
public:
    struct Alias {
        wxString name;
        eChannelId target = kNoChannel;
    };

    explicit eTestAliases(std::vector<Alias> list) : aliases(std::move(list)), m_previous(setAliasLookup(this)) {}
    ~eTestAliases() override { setAliasLookup(m_previous); }
    eTestAliases(const eTestAliases&) = delete;
    eTestAliases& operator=(const eTestAliases&) = delete;

    [[nodiscard]] int findAlias(const wxString& name) const override
    {
        for (int index = 0; index < std::ssize(aliases); ++index) {
            if (equalsIgnoringCase(aliases[index].name, name))
                return index;
        }
        return -1;
    }

    [[nodiscard]] wxString aliasName(int index) const override { return at(index).name; }
    [[nodiscard]] eChannelId resolvedChannel(int index) const override { return at(index).target; }

    std::vector<Alias> aliases;

private:
    [[nodiscard]] Alias at(int index) const
    {
        return index >= 0 && index < std::ssize(aliases) ? aliases[index] : Alias{};
    }

    const eAliasLookup* m_previous;
};

#include "Engine/Channels/AliasLookup.h"

#include <utility>

namespace {

constinit const eAliasLookup* installedLookup = nullptr;

}  // namespace

const eAliasLookup& theAliasLookup()
{
    static const eAliasLookup none;
    return installedLookup ? *installedLookup : none;
}

const eAliasLookup* setAliasLookup(const eAliasLookup* lookup)
{
    return std::exchange(installedLookup, lookup);
}

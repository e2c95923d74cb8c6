#include "Engine/Store/SectionEndsLookup.h"

#include <utility>

namespace {

constinit const eSectionEndsLookup* installedLookup = nullptr;

}  // namespace

const eSectionEndsLookup& theSectionEndsLookup()
{
    static const eSectionEndsLookup none;
    return installedLookup ? *installedLookup : none;
}

const eSectionEndsLookup* setSectionEndsLookup(const eSectionEndsLookup* lookup)
{
    return std::exchange(installedLookup, lookup);
}

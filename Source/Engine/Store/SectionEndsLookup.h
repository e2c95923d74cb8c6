// What the time slip needs to know of section times, which the lap model owns.
#pragma once

#include <vector>

/// This base knows no sections.
class eSectionEndsLookup {
public:
    virtual ~eSectionEndsLookup() = default;

    /// The milliseconds from the lap's start to the end of each of its sections, in order; none when the lap missed
    /// a boundary or has no section times. Any index may be asked for.
    [[nodiscard]] virtual std::vector<int> sectionEnds(int /*lap*/) const { return {}; }
};

[[nodiscard]] const eSectionEndsLookup& theSectionEndsLookup();

/// Installs a lookup, which must outlive its use, or none. Safe before `main`. Returns the one before.
const eSectionEndsLookup* setSectionEndsLookup(const eSectionEndsLookup* lookup);

#include "Engine/Laps/SectionEndsSetup.h"

#include "Engine/Laps/LapTable.h"
#include "Engine/Store/SectionEndsLookup.h"

namespace {

class eLapTableSections : public eSectionEndsLookup {
public:
    [[nodiscard]] std::vector<int> sectionEnds(int lap) const override { return theLapTable.sectionEnds(lap); }
};

}  // namespace

void installSectionEnds()
{
    static const eLapTableSections sections;
    setSectionEndsLookup(&sections);
}

#include "Engine/TreeGroups/TreeGroupSetup.h"

#include "Engine/Maths/DefinitionGroups.h"
#include "Engine/Maths/MathDefinitions.h"
#include "Engine/TreeGroups/TreeGroupFile.h"
#include "Engine/TreeGroups/TreeGroupManager.h"

namespace {

class eManagedGroups : public eDefinitionGroups {
public:
    void forget(eMathKind kind, int id) override { theTreeGroupManager.forget({kind, id}); }
    void removeUnlocked() override { theTreeGroupManager.removeUnlocked(); }
    void clear() override { theTreeGroupManager = {}; }
    void merge(const std::vector<eGroupDefinition>& groups) override { mergeGroupDefinitions(groups); }
    [[nodiscard]] std::vector<eGroupDefinition> definitions() const override { return groupDefinitions(); }
};

}  // namespace

void installTreeGroups()
{
    static eManagedGroups groups;
    setDefinitionGroups(&groups);
}

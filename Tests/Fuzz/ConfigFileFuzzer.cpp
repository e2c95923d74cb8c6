// Any bytes as config.xml, read as the program reads it at start. The window's own few settings are read beside these
// by the same integer reading.

#include "Engine/Base/Options.h"
#include "Engine/Base/Palette.h"
#include "Engine/Base/Xml.h"
#include "Engine/Settings/ConfigFile.h"
#include "Engine/Settings/FavouritePanes.h"
#include "Engine/Settings/RecentProjects.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const eXmlRoot root = parseXml({data, size});
    if (!root)
        return 0;
    theFavouritePanes.clear();
    readConfigFile(*root);

    const std::vector<eRecentProject>& projects = theRecentProjects.entries;
    if (projects.size() > eRecentProjects::kMaxEntries)
        std::abort();
    for (const eRecentProject& project : projects) {
        if (project.path.empty() || static_cast<int>(project.type) > static_cast<int>(eProjectType::None))
            std::abort();
    }
    if (theGraphPalette.colours().empty() || theGraphPalette.size() > ePalette::kMaxColours)
        std::abort();
    for (const eOption& option : theOptions.options())
        static_cast<void>(theOptions.optionValue(option.id));
    return 0;
}

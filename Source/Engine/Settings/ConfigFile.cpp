#include "Engine/Settings/ConfigFile.h"

#include "Engine/Base/ColourText.h"
#include "Engine/Base/Options.h"
#include "Engine/Base/Palette.h"
#include "Engine/Base/Xml.h"
#include "Engine/Settings/FavouritePanes.h"
#include "Engine/Settings/RecentProjects.h"

namespace {

constexpr double kFirstVersionWithFavourites = 2.0;
constexpr const char* kPaneSettingPrefix = "s.";

/// No file has a longer path, and the project selector lays out its text whole: a path of 20 MB took 2.4 GB there.
constexpr std::size_t kLongestPath = 4096;

void readFavourites(const wxXmlNode& list)
{
    for (const wxXmlNode* element : xmlChildren(&list, "favourite")) {
        eFavouritePane favourite{element->GetAttribute("type")};
        for (const wxXmlAttribute* setting = element->GetAttributes(); setting; setting = setting->GetNext()) {
            if (wxString key; setting->GetName().StartsWith(kPaneSettingPrefix, &key))
                favourite.settings[key] = setting->GetValue();
        }
        theFavouritePanes.push_back(std::move(favourite));
    }
}

eRecentProject readRecentProject(const wxXmlNode& element)
{
    eRecentProject project{element.GetAttribute("path")};
    const int type = xmlIntAttribute(&element, "type", 0);
    if (type >= 0 && type < static_cast<int>(eProjectType::None))
        project.type = static_cast<eProjectType>(type);

    // The toolkit would take the years from 31 on for the last century.
    const wxString date = "20" + element.GetAttribute("dateModified");
    if (wxString::const_iterator end; !project.lastUsed.ParseFormat(date, "%Y-%m-%d-%H-%M-%S", &end))
        project.lastUsed = wxInvalidDateTime;
    return project;
}

void readProjectHistory(const wxXmlNode& list)
{
    std::vector<eRecentProject>& entries = theRecentProjects.entries;
    entries.clear();
    for (const wxXmlNode* element : xmlChildren(&list, "projectFileData")) {
        const wxString path = element->GetAttribute("path");
        if (entries.size() < eRecentProjects::kMaxEntries && !path.empty() && path.length() <= kLongestPath)
            entries.push_back(readRecentProject(*element));
    }
}

void readOptions(const wxXmlNode& element)
{
    for (const eOption& option : theOptions.options()) {
        if (int value = 0; readConfigSetting(element, option.key, value))
            theOptions.setOptionAndMirror(option.id, value);
    }
}

}  // namespace

bool isReadableConfigFile(const wxXmlNode* root)
{
    std::size_t favourites = 0;
    for (const wxXmlNode* list : xmlChildren(root, "favourites"))
        favourites += static_cast<std::size_t>(countXmlChildren(list, "favourite"));
    return root && favourites <= kMaxFavouritePanes;
}

void readConfigFile(const wxXmlNode& root)
{
    theOptions.referenceTrackName.clear();
    theGraphPalette.assign(readGraphColours(root));

    const double version = xmlDoubleAttribute(&root, "version", 1.0);
    for (const wxXmlNode* element : xmlChildren(&root)) {
        if (element->GetName() == "config")
            readOptions(*element);
        else if (element->GetName() == "favourites" && version >= kFirstVersionWithFavourites)
            readFavourites(*element);
        else if (element->GetName() == "projectHistory")
            readProjectHistory(*element);
    }
}

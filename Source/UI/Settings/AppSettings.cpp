#include "UI/Settings/AppSettings.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/ColourText.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Xml.h"
#include "Engine/Settings/ConfigFile.h"
#include "Engine/Settings/FavouritePanes.h"
#include "Engine/Settings/RecentProjects.h"
#include "Platform/Paths.h"
#include "UI/Icons/IconRegistry.h"
#include "UI/Keys/KeyBindings.h"
#include "UI/Theme/Scale.h"

#include <utility>

#include <wx/filefn.h>
#include <wx/intl.h>

eAppSettings theAppSettings;

namespace {

constexpr const char* kPaneSettingPrefix = "s.";

void makeConfigNode(wxXmlNode& root, const wxString& name, int value)
{
    setXmlIntAttribute(addXmlChild(root, "config"), name, value);
}

void readShortcut(const wxXmlNode& element)
{
    eKeyChord chord;
    if (readConfigSetting(element, "key", chord.key) && readConfigSetting(element, "isCtrl", chord.ctrl) &&
        readConfigSetting(element, "isAlt", chord.alt) && readConfigSetting(element, "isShift", chord.shift))
        theKeyBindings.setKeyByEnumName(element.GetAttribute("name"), chord);
}

void writeShortcuts(wxXmlNode& root)
{
    for (const eKeyBinding& binding : theKeyBindings.entries()) {
        wxXmlNode& element = addXmlChild(root, "config");
        setXmlAttribute(element, "name", keyEnumName(binding.action));
        setXmlIntAttribute(element, "key", binding.key);
        setXmlBoolAttribute(element, "isCtrl", binding.ctrl);
        setXmlBoolAttribute(element, "isAlt", binding.alt);
        setXmlBoolAttribute(element, "isShift", binding.shift);
    }
}

void writeFavourites(wxXmlNode& list)
{
    for (const eFavouritePane& favourite : theFavouritePanes) {
        wxXmlNode& element = addXmlChild(list, "favourite");
        setXmlAttribute(element, "type", favourite.type);
        for (const auto& [key, value] : favourite.settings)
            setXmlAttribute(element, kPaneSettingPrefix + key, value);
    }
}

void writeProjectHistory(wxXmlNode& list)
{
    for (const eRecentProject& project : theRecentProjects.entries) {
        if (project.path.empty())
            continue;
        wxXmlNode& element = addXmlChild(list, "projectFileData");
        setXmlAttribute(element, "path", project.path);
        setXmlIntAttribute(element, "type", static_cast<int>(project.type));
        setXmlAttribute(element, "dateModified",
                        project.lastUsed.IsValid() ? project.lastUsed.Format("%y-%m-%d-%H-%M-%S") : wxString());
    }
}

bool userSpeaksPolish()
{
    return wxLocale::GetLanguageCanonicalName(wxLocale::GetSystemLanguage()).BeforeFirst('_') == "pl";
}

}  // namespace

template <typename Settings, typename Visitor>
void eAppSettings::forEachField(Settings& settings, Visitor visit)
{
    visit("onlyTableOnOpen", settings.onlyTableOnOpen);
    visit("squareTables", settings.squareTables);
    visit("language", settings.m_language);
    visit("windowsSnap", settings.windowsSnap);
    visit("panelAutohide", settings.panelAutohide);
    visit("panelSize", settings.panelSize);
    visit("tablesApperance", settings.tablesApperance);
    visit("tablesDefaultSize", settings.tablesDefaultSize);
    visit("sidePanelWidth", settings.sidePanelWidth);
    visit("sidePanelShow", settings.sidePanelShow);
}

wxString eAppSettings::filePath()
{
    return userPath("config.xml");
}

void eAppSettings::load()
{
    theOptions.saver = [this] { save(); };
    // These two defaults need the toolkit, which does not exist yet when the settings are constructed.
    panelSize = screenDpi().x * kDesignPanelSize / kDesignDpi;
    m_language = userSpeaksPolish() ? kPolish : kEnglish;

    const eXmlRoot root = loadXmlFile(filePath());
    if (!isReadableConfigFile(root.get())) {
        setColorScheme(eColourRamp::kStandard);
        return;
    }
    readConfigFile(*root);
    if (findXmlChild(root.get(), "graphColors"))
        theIconRegistry.rebuildCategoryIcons();
    theBroadcast.send(eChange::Palette);
    for (const wxXmlNode* element : xmlChildren(root.get(), "config"))
        readConfigElement(*element);
}

void eAppSettings::readConfigElement(const wxXmlNode& element)
{
    readShortcut(element);
    if (int variant = 0; readConfigSetting(element, "colorScheme", variant))
        setColorScheme(variant);
    forEachField(*this, [&](const char* name, auto& field) { readConfigSetting(element, name, field); });
    if (m_language > kPolish)
        m_language = kEnglish;
}

bool eAppSettings::save() const
{
    const eXmlRoot root = makeXmlRoot("Configuration");
    setXmlAttribute(*root, "version", "2.0");
    makeConfigNode(*root, "colorScheme", getColorScheme());
    forEachField(*this, [&](const char* name, int value) { makeConfigNode(*root, name, value); });
    setXmlAttribute(addXmlChild(*root, "config"), "referenceTrackName", theOptions.referenceTrackName);
    for (const eOption& option : theOptions.options())
        makeConfigNode(*root, option.key, option.value);
    writeShortcuts(*root);
    writeFavourites(addXmlChild(*root, "favourites"));
    writeProjectHistory(addXmlChild(*root, "projectHistory"));

    // A file that could not be read may still hold the user's shortcuts and history: it is kept beside the new one.
    const wxString path = filePath();
    if (wxFileExists(path) && !isReadableConfigFile(loadXmlFile(path).get()) && !setAsideUnreadFile(path))
        return false;
    if (ensureFolder(userPath()) && saveXmlFile(*root, path)) {
        m_saveFailureReported = false;
        return true;
    }
    // Closing the program saves them more than once: the user hears of the failure once, until a save succeeds.
    if (!std::exchange(m_saveFailureReported, true))
        showSaveError(filePath());
    return false;
}

void eAppSettings::setLanguage(int language)
{
    m_language = language;
    save();
}

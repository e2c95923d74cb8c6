// Reads one outside file through the reader of its kind, as the program does, and says what came of it. Peak memory
// and time are measured from outside; see CMakeLists.txt beside this.

#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Xml.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Export/ExportConfig.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "Engine/Formats/ZorDescription.h"
#include "Engine/Laps/SatelliteTracksManager.h"
#include "Engine/Laps/SideFile.h"
#include "Engine/Laps/TrackFile.h"
#include "Engine/Maths/MathFile.h"
#include "Engine/Project/EngineSetup.h"
#include "Engine/Project/OpenLog.h"
#include "Engine/Project/ProjectFile.h"
#include "Engine/Project/ProjectVideos.h"
#include "Engine/Project/SafeOverwrite.h"
#include "Engine/Settings/ConfigFile.h"
#include "Engine/Settings/FavouritePanes.h"
#include "Engine/Settings/RecentProjects.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Video/CameraTelemetry.h"
#include "Support/Sandbox.h"
#include "Support/TestChannels.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>

#include <wx/init.h>

namespace {

constexpr int kLongLog = 10 * 3600 * 500;

/// The process's peak so far, for a reader that does more than one thing.
void tellPeak(const char* after)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            std::cout << "peak after " << after << ": " << line.substr(6) << '\n';
    }
}

/// Reads the side file beside a log of ten hours, saves it unchanged, and saves it again with one bookmark more.
bool sideFile(const wxString& path)
{
    addTestLog(kLongLog);
    const wxString log = replaceExtension(path, "vdxlog");
    theLogStore.loadedFiles[0].path = log;
    if (!loadMetadata(log, 0))
        return false;
    std::cout << theLogStore.bookmarks().size() << " bookmarks\n";
    tellPeak("reading");
    if (!saveSideFile(0))
        return false;
    tellPeak("saving it unchanged");
    theLogStore.addBookmark({.start = 0, .end = 1, .title = "added"});
    tellPeak("adding a bookmark");
    return saveSideFile(0);
}

bool project(const wxString& path)
{
    const std::optional<eProjectContents> contents = projectFromXml(loadXmlFile(path).get(), wxPathOnly(path));
    if (contents)
        std::cout << contents->logs.size() << " logs, " << contents->videos.size() << " videos\n";
    return contents.has_value();
}

/// The videos of a project, beside a log of ten hours, as a project adds them.
bool projectVideos(const wxString& path)
{
    addTestLog(kLongLog);
    const std::optional<eProjectContents> contents = projectFromXml(loadXmlFile(path).get(), wxPathOnly(path));
    if (!contents)
        return false;
    int added = 0;
    for (const eProjectVideo& video : contents->videos)
        added += wxFileExists(video.path) && addProjectVideo(video) ? 1 : 0;
    std::cout << added << " of " << contents->videos.size() << " videos added\n";
    return true;
}

/// The settings file is the user's: it is linked there.
bool channelSettings(const wxString& path)
{
    std::filesystem::create_directories(toUtf8(wxPathOnly(logChannelsConfigPath())));
    std::filesystem::create_symlink(toUtf8(path), toUtf8(logChannelsConfigPath()));
    loadLogChannelsConfig();
    saveLogChannelsConfig();
    return true;
}

bool exportConfig(const wxString& path)
{
    const std::optional<eExportConfig> config = readExportConfig(path);
    if (config)
        std::cout << config->channels.size() << " channels\n";
    return config.has_value();
}

bool track(const wxString& path)
{
    const std::optional<eReferenceTrack> read = readTrackFile(path);
    return read.has_value();
}

/// The circuit list lies in the program's data: it is the one there that is read.
bool circuits(const wxString&)
{
    theSatelliteTracksManager.init();
    std::cout << theSatelliteTracksManager.tracks().size() << " circuits\n";
    return true;
}

bool log(const wxString& path)
{
    const eOpenLogResult result = openLog(path, eLogUse::Command);
    if (!result)
        std::cout << toUtf8(result.error) << '\n';
    return result.opened;
}

/// The part of the settings file that the engine reads.
bool config(const wxString& path)
{
    const eXmlRoot root = loadXmlFile(path);
    if (root) {
        readConfigFile(*root);
        std::cout << theFavouritePanes.size() << " favourites, " << theRecentProjects.entries.size() << " projects\n";
    }
    return root != nullptr;
}

/// A device description in the place of the program's own.
bool deviceDescription(const wxString& path)
{
    theLogMap.preParseXMLFile(path);
    theLogMap.finishLoading();
    std::cout << theLogMap.channelCount() << " channels\n";
    return true;
}

bool zorDescription(const wxString& path)
{
    const eXmlRoot root = loadXmlFile(path);
    const std::optional<eZorDescription> description = root ? readZorDescription(*root, eZorModel::Nova) : std::nullopt;
    if (!description)
        return false;
    std::cout << description->size() << " variables, " << publishZorDescription(*description).size() << " placed\n";
    return true;
}

/// The camera's telemetry of a video of a day.
bool telemetry(const wxString& path)
{
    constexpr int kDay = 24 * 3600 * 1000;
    const eGpsStream stream = readGpmfStream(path, kDay);
    std::cout << stream.fixes.size() << " fixes\n";
    return !stream.fixes.empty();
}

bool colourBehaviours(const wxString& path)
{
    theLogMap.parseColourBehaviourXML(path);
    return true;
}

bool xmlTree(const wxString& path)
{
    return loadXmlFile(path) != nullptr;
}

const std::map<std::string, std::function<bool(const wxString&)>> theReaders = {
    {"sidefile", sideFile},
    {"project", project},
    {"maths", loadMathFile},
    {"channels", channelSettings},
    {"export", exportConfig},
    {"track", track},
    {"circuits", circuits},
    {"log", log},
    {"xml", xmlTree},
    {"config", config},
    {"device", deviceDescription},
    {"zor", zorDescription},
    {"telemetry", telemetry},
    {"colours", colourBehaviours},
    {"videos", projectVideos},
};

}  // namespace

int main(int argumentCount, char** arguments)
{
    const wxInitializer toolkit;
    eSandbox sandbox;
    const auto reader = argumentCount == 3 ? theReaders.find(arguments[1]) : theReaders.end();
    if (reader == theReaders.end()) {
        std::cerr << "Usage: ReadOneFile KIND FILE, KIND one of:";
        for (const auto& [name, read] : theReaders)
            std::cerr << ' ' << name;
        std::cerr << '\n';
        return 2;
    }
    startEngine();
    sandbox.user.messages.clear();
    sandbox.user.warnings.clear();
    const bool read = reader->second(absolutePath(fromUtf8(arguments[2])));
    for (const auto* told : {&sandbox.user.warnings, &sandbox.user.messages}) {
        for (const std::string& message : *told)
            std::cout << message.substr(0, 300) << '\n';
    }
    std::cout << (read ? "read\n" : "refused\n");
    return read ? 0 : 1;
}

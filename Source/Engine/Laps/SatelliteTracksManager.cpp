#include "Engine/Laps/SatelliteTracksManager.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Base/Trace.h"
#include "Engine/Base/Xml.h"
#include "Engine/Laps/LoggedMotion.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Paths.h"

#include <utility>

#include <wx/filefn.h>

eSatelliteTracksManager theSatelliteTracksManager;

namespace {

int coordinate(const wxXmlNode* node, const char* name)
{
    return roundToInt(xmlDoubleAttribute(node, name, 0) * kGpsUnitsPerDegree);
}

}  // namespace

void eSatelliteTracksManager::init()
{
    clearTrack();
    m_tracks.clear();
    const wxString folder = dataPath("Resources/Satellite");
    const eXmlRoot root = loadXmlFile(joinPath(folder, "Tracks.xml"));
    for (const wxXmlNode* node : xmlChildren(root.get(), "track")) {
        const eSatelliteTrack track = {xmlTextAttribute(node, "name"),
                                       joinPath(folder, xmlTextAttribute(node, "image")),
                                       {coordinate(node, "south"), coordinate(node, "west")},
                                       {coordinate(node, "north"), coordinate(node, "east")}};
        if (track.southWest.latitude < track.northEast.latitude &&
            track.southWest.longitude < track.northEast.longitude && wxFileExists(track.imagePath))
            m_tracks.push_back(track);
        else
            debugTrace("The circuit \"%s\" has no box or no picture.\n", track.name);
    }
}

void eSatelliteTracksManager::findAndSetTrack(int startTick)
{
    eGpsReaders gps;
    std::vector<int> hits(m_tracks.size());
    // A reader holds its last position after the end of a log, where it must not be counted.
    for (const eLoadedLogFile& log : theLogStore.loadedFiles) {
        for (int tick = std::max(startTick, log.span.startTick); tick < log.span.endTick; tick += kTicksPerSecond) {
            const eGpsPoint position = gps.at(tick);
            for (std::size_t i = 0; i < m_tracks.size(); ++i)
                hits[i] += position.hasFix() && m_tracks[i].holds(position) ? 1 : 0;
        }
    }
    const auto most = std::max_element(hits.begin(), hits.end());
    select(most != hits.end() && *most > 0 ? static_cast<int>(most - hits.begin()) : -1);
}

bool eSatelliteTracksManager::countdownDone()
{
    return std::exchange(m_changed, false);
}

void eSatelliteTracksManager::select(int track)
{
    m_changed = m_changed || track != m_current;
    m_current = track;
}

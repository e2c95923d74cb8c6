// The circuits that have a satellite picture, and the one on which the logs were driven.
#pragma once

#include "Engine/Track/GpsPoint.h"

#include <vector>

#include <wx/string.h>

struct eSatelliteTrack {
    wxString name;
    wxString imagePath;
    eGpsPoint southWest;  ///< the picture's corners
    eGpsPoint northEast;

    [[nodiscard]] bool holds(eGpsPoint point) const
    {
        return point.latitude >= southWest.latitude && point.latitude <= northEast.latitude &&
               point.longitude >= southWest.longitude && point.longitude <= northEast.longitude;
    }
};

class eSatelliteTracksManager {
public:
    /// Reads Resources/Satellite/Tracks.xml. A circuit without a box or whose picture is missing is left out.
    void init();

    [[nodiscard]] const std::vector<eSatelliteTrack>& tracks() const { return m_tracks; }

    /// Chooses the circuit whose box holds the most positions from that tick on, the first of equal ones.
    void findAndSetTrack(int startTick);
    void clearTrack() { select(-1); }

    /// None when no box holds any position.
    [[nodiscard]] const eSatelliteTrack* currentTrack() const
    {
        return m_current >= 0 ? &m_tracks[m_current] : nullptr;
    }

    /// True once after the circuit has changed: the map then draws its picture anew.
    [[nodiscard]] bool countdownDone();

private:
    void select(int track);

    std::vector<eSatelliteTrack> m_tracks;
    int m_current = -1;
    bool m_changed = false;
};

extern eSatelliteTracksManager theSatelliteTracksManager;

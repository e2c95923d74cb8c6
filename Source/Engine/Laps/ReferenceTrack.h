// The track along which laps are timed and drawn.
#pragma once

#include "Engine/Base/Revision.h"
#include "Engine/Track/Plane.h"
#include "Engine/Track/TrackGenerator.h"

#include <wx/string.h>

inline constexpr const char* kTrackFileExtension = "vdxreftrack";

/// Where a lap was timed at a section boundary.
struct eTrackMarker {
    eVector3 position;  ///< Earth-centred
    eRgb colour;
};

/// The Mercator extent of the log from which the track was made.
struct eMapBox {
    ePlanePoint centre;
    double width = 0;
    double height = 0;

    bool operator==(const eMapBox&) const = default;
};

/// A value: a dialog that previews changes keeps a copy for Cancel. Only `ensureForLaps` rebuilds the section times;
/// after any other change of the shape the caller does.
class eReferenceTrack : public eTrackShape {
public:
    int selectedSector = -1;  ///< any value that is not a sector selects nothing
    int wizardLap = -1;       ///< a displayed lap number
    eTurnRules rules;         ///< what the wizard was last accepted with
    eMapBox mapBox;
    std::vector<eTrackMarker> markerPoints;

    /// Also ends the selections.
    void setShape(eTrackShape shape);

    /// Keeps the rules.
    void clear();

    /// `lap` counts from the first log's first lap number plus one, on through all logs; in a rally 0 is the whole
    /// first stage. False, and no change, without such a lap or with too little GPS.
    bool generateFromLap(int lap, float lateralG, float minStraight, bool rallyWithoutLapStarts = false);

    /// With exactly one log: keeps a track that its laps follow, else makes one from its best lap, else clears it.
    void ensureForLaps();

    /// A failure is shown to the user and changes nothing.
    bool load(const wxString& path);
    bool save(const wxString& path) const;

    /// The colours of the sectors, which repeat after eight.
    [[nodiscard]] static eRgb paletteColour(int sector);
};

extern eReferenceTrack theReferenceTrack;

/// Shared by the track views, the graph log and the track editor. Any value that is not a segment selects nothing.
inline eRevised<int> theSelectedSegment = -1;

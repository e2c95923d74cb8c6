// The reference track's file: gzipped XML of this form.
//
//     <referenceTrack version="1">
//       <wizard lap="3" lateralG="0.3" minStraight="80"/>
//       <map x="1113194.9" y="6446275.8" width="622" height="155"/>      Mercator metres: centre and size
//       <points>100000000 500000000 100000280 500000000 ...</points>     longitude, latitude in 1e-7 degree
//       <segments>
//         <segment lastPoint="150" type="0" endsSector="1"/>             type 0 straight, 1 right, 2 left
//       </segments>
//     </referenceTrack>
//
// Lengths are measured again on reading. A later version is refused; unknown elements and attributes are ignored.
#pragma once

#include "Engine/Base/Bytes.h"
#include "Engine/Base/FileBatch.h"
#include "Engine/Laps/ReferenceTrack.h"

/// None for anything but a whole and consistent track, or an empty one. These tell the user nothing.
[[nodiscard]] std::optional<eReferenceTrack> parseTrackXml(eByteSpan xml);
[[nodiscard]] std::optional<eReferenceTrack> readTrackFile(const wxString& path);

/// True when the file holds this track as `writeTrackFile` would write it, which then leaves it as it is.
[[nodiscard]] bool trackFileHolds(const eReferenceTrack& track, const wxString& path);

[[nodiscard]] bool writeTrackFile(const eReferenceTrack& track, const wxString& path);

/// The same as a file of the batch, which then holds it unless the file holds this track already.
[[nodiscard]] bool writeTrackFile(const eReferenceTrack& track, eFileBatch& files, const wxString& path);

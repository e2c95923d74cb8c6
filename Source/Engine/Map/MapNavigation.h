// How keys and mouse pan and zoom the track map.
#pragma once

#include "Engine/Map/MapView.h"

inline constexpr double kMapZoomStep = 0.2;
inline constexpr double kLargestMapZoom = 10;

/// Moves the map right and down by pixels. `alongTrack` allows only moves that uncover more of the reference track.
void panMap(eMapView& view, int dx, int dy, bool alongTrack);

/// One step about the map's centre. Unless the reference track is hidden, the last step out ends at the fit.
void stepMapZoom(eMapView& view, bool in, bool trackHidden);

/// One step between the fit and the largest zoom; what lies under the pixel stays there.
void zoomMapAbout(eMapView& view, ePixelPoint pixel, bool in);

/// Centres the map unless the reference track's box covers the whole window, and zooms in to the fit.
void bringTrackIntoView(eMapView& view);

/// Sets both zooms for the reference track, which keeps clear of a band of `bandHeight` pixels at the top and at the
/// bottom. Without one, zooms out as far as the logged positions need to keep clear of the same bands.
void fitMap(eMapView& view, int bandHeight = 0);

// Placing the start line, and a rally's finish line, by dragging a handle over the map.
#pragma once

#include "Engine/Laps/LapEditing.h"

class eMapView;

/// All points are in the Mercator plane. The lap model changes only when a handle is dropped, so its lines always
/// match its laps.
class eStartLineEditor {
public:
    enum class Handle { Start, Finish };

    /// Puts the handles on the ends of the reference track, else on the lines, else in the middle of the view.
    void open(const eMapView& view);

    /// Takes back the drops that found no crossing.
    void close();
    [[nodiscard]] bool isOpen() const { return m_open; }

    /// Only a rally has a finish handle.
    [[nodiscard]] static bool hasFinish();
    [[nodiscard]] ePlanePoint position(Handle handle) const { return handle == Handle::Start ? m_start : m_finish; }

    /// Metres. It takes effect with the next drop.
    [[nodiscard]] int lineWidth() const { return m_lineWidth; }
    void setLineWidth(int metres) { m_lineWidth = metres; }

    /// False when no handle is near.
    bool grab(ePlanePoint point);
    [[nodiscard]] std::optional<Handle> grabbed() const { return m_grabbed; }
    void dragTo(ePlanePoint point);

    /// Detects the laps from the handles and makes the reference track anew, if there is one. False when no log
    /// crosses the start line. The editor stays open then, and in a rally.
    bool drop(ePlanePoint point);
    [[nodiscard]] bool missedTrack() const { return m_missedTrack; }

    /// Back to the lines, laps and track of when the editor was last opened. An open one starts afresh.
    [[nodiscard]] bool canRevert() const { return m_atOpening && theLapDetector != m_linesAtOpening; }
    void revert(const eMapView& view);

private:
    bool m_open = false;
    ePlanePoint m_start;
    ePlanePoint m_finish;
    int m_lineWidth = kDefaultLineWidth;
    std::optional<Handle> m_grabbed;
    bool m_missedTrack = false;

    std::optional<eLapSnapshot> m_atOpening;
    eLapDetector m_linesAtOpening;
    std::optional<eLapSnapshot> m_beforeMiss;  ///< while the last drop found no crossing
};

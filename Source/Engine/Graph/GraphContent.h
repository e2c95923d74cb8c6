// A graph resolved against the registry and the store: how each channel is to be drawn, and what it reads at the
// cursor.
#pragma once

#include "Engine/Graph/Graph.h"
#include "Engine/Graph/TraceShapes.h"

class eLogChannelData;

enum class eTraceKind {
    None,  ///< no channel, or no samples
    Line,
    Enumeration,  ///< a line whose values read as names
    BitLanes,
    HeatMap,
    ArrayReadout,  ///< an array channel among others: it is read but not drawn
};

struct eCursorReadout {
    wxString text;           ///< empty without a value
    wxString referenceText;  ///< the value at the reference tick; `text` is then the difference from it
    int y = std::numeric_limits<int>::max();  ///< below the plot's top, and not kept within it
};

/// One channel of a graph.
struct eTrace {
    static constexpr int kMaxFilterSamples = 1000;

    const eGraphChannel* channel = nullptr;
    const eLogChannel* descriptor = nullptr;  ///< none for a missing channel
    const eLogChannelData* data = nullptr;
    const eParamList* list = nullptr;  ///< of an enumeration or of bit lanes
    eChannelId id = kNoChannel;        ///< never an alias
    eTraceKind kind = eTraceKind::None;
    int axis = 0;
    int filterSamples = 0;
    eValueMapping mapping;

    [[nodiscard]] eCursorReadout readout(int cursorTick, std::optional<int> referenceTick) const;
};

/// It points into the graph, the registry and the store, so it is made for one painting.
struct eGraphContent {
    /// The names of an enumeration need this much room above the plot.
    static constexpr int kEnumerationInset = 24;

    /// The plot begins `topInset` pixels below the graph's top, beside the room of an enumeration's names.
    eGraphContent(const eGraph& graph, int graphHeight, int margin = eValueMapping::kMargin, int topInset = 0);

    /// One for each axis, always with its maximum above its minimum.
    std::vector<eValueRange> ranges;

    /// The first channels of each axis, in the order of the legend.
    std::vector<eTrace> traces;

    /// The value names or bit names that all channels share, or none.
    const eParamList* list = nullptr;

    int plotTop = 0;  ///< below the graph's top
    int plotHeight = 1;

    /// None for an axis that does not exist or has no valid range.
    [[nodiscard]] const eValueRange* rangeOf(int axis) const;
};

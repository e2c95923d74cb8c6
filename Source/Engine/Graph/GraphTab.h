// One tab of the graph log: its stacked graphs, the selection of channels in them, and every edit of the two.
#pragma once

#include "Engine/Graph/ChannelExtremes.h"
#include "Engine/Graph/Graph.h"

#include <compare>
#include <span>
#include <utility>

/// A channel's place in a tab. Positions are ordered by graph, then by channel.
struct eGraphPosition {
    int graph = 0;
    int channel = 0;

    // NOLINTNEXTLINE(modernize-use-nullptr): it takes the 0 of the generated comparison for a pointer
    auto operator<=>(const eGraphPosition&) const = default;
};

/// The selection runs from `anchor` to `current`, both included. The heights of the graphs add up to 1 after every
/// edit but `addGraph` and `removeGraph`. An edit that finds nothing to act on does nothing.
class eGraphTab {
public:
    explicit eGraphTab(const wxString& tabName = {}) : name(tabName) {}

    wxString name;
    std::vector<eGraph> graphs;  ///< from top to bottom
    eGraphPosition anchor;
    eGraphPosition current;  ///< what keys and dialogs act on

    /// In pixels, as the layout left it: how far the graphs lie above their places in a canvas too low for them.
    int scrolledBy = 0;

    // Graphs

    [[nodiscard]] int graphCount() const { return static_cast<int>(graphs.size()); }
    [[nodiscard]] bool isGraph(int index) const { return index >= 0 && index < graphCount(); }
    [[nodiscard]] bool containsChannel(eChannelId id) const;

    void addGraph(eGraph graph) { graphs.push_back(std::move(graph)); }
    void removeGraph(int index);

    /// Gives it an equal share of the height and returns its index.
    int insertGraph(eGraph graph, int position, bool before);
    int appendGraphWithChannel(eChannelId id) { return insertGraph(eGraph(id), graphCount(), true); }

    /// Exchanges a graph with the one below it.
    void swapGraphs(int index);
    void moveCurrentGraphUp();
    void moveCurrentGraphDown();

    // Heights

    void normalizeHeights();

    /// Sets each graph's `bottom` and `axisAreaWidth`, and `scrolledBy` to 0.
    void layoutGraphs(int plotTop, int plotHeight, double uiScaleX);

    /// Moves the boundary below a graph to `y`.
    void resizeGraph(int index, int y, int plotHeight);

    /// The graph above the boundary that lies at `y`, or -1.
    [[nodiscard]] int graphBoundaryAt(int y) const;

    // Selection

    /// The first and the last selected position.
    [[nodiscard]] std::pair<eGraphPosition, eGraphPosition> selectionRange() const
    {
        return std::minmax(anchor, current);
    }
    [[nodiscard]] bool isSelected(int graph, int channel) const;

    /// They stop at the tab's ends, and select the axis of the position that they return.
    eGraphPosition nextPosition(eGraphPosition position);
    eGraphPosition previousPosition(eGraphPosition position);

    void selectNext(bool extend);
    void selectPrevious(bool extend);
    void setCurrent(int graph, int channel);

    /// None while the current graph is missing or has no channel.
    [[nodiscard]] eGraphChannel* currentGraphChannel();
    [[nodiscard]] eGraphAxis* currentAxis();

    // Edits. The caller has the user choose the channels; without graphs, the first three all create one.

    /// Inserts a graph of these channels next to the current one, and selects it.
    void createGraph(std::span<const eChannelId> ids, bool before);

    /// Adds to the current graph.
    void insertChannels(std::span<const eChannelId> ids);

    /// Replaces the current channel.
    void changeChannel(eChannelId id);

    void removeSelectedGraphs();
    void removeSelectedChannels();

    /// Moves the selected channels into one new graph, or into one new graph each.
    void groupSelection();
    void ungroupSelection();

    void toggleHidden();
    void toggleAutoscale();

    // Values. `from` and `to` are x coordinates (see `lapRelativeX`).

    [[nodiscard]] eChannelExtremes channelExtremes(eGraphPosition position, int from, int to) const;

    /// Fixes an axis to the values that its channels take there. It stays as it is when they have none.
    void fitAxis(int graph, int axis, int from, int to);
    void fitCurrentAxis(int from, int to);

private:
    eGraphPosition selectAxisAt(eGraphPosition position);

    /// Removes the selected channels, and the graphs that this empties. Returns the channels in order.
    std::vector<eGraphChannel> takeSelection();
};

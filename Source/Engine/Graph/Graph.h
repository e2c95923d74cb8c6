// One plot strip of a graph log tab.
#pragma once

#include "Engine/Graph/GraphAxis.h"

/// Channels share an axis when their unit texts are equal. A channel's index counts through the axes in order.
struct eGraph {
    /// In pixels, before the scale of the user interface.
    static constexpr int kAxisAreaWidth = 45;

    eGraph() = default;
    explicit eGraph(eChannelId id) { addChannel({eChannelRef::fromId(id)}); }

    std::vector<eGraphAxis> axes;
    double height = 1;     ///< its share of the plot
    int selectedAxis = 0;  ///< the one that holds the current channel

    // In pixels, as `eGraphTab::layoutGraphs` left them.
    int axisAreaWidth = kAxisAreaWidth;
    int bottom = 100;

    void addChannel(eGraphChannel channel);

    /// The reference stays unbound until `resolveChannels`.
    void addChannelByName(const wxString& name);

    /// An axis goes with its last channel. Does nothing past the end.
    void removeChannelAt(int index);
    void setHidden(int index, bool hidden);

    [[nodiscard]] int channelCount() const;
    [[nodiscard]] std::vector<eGraphChannel> allChannels() const;
    [[nodiscard]] bool containsChannel(eChannelId id) const;

    /// The first channel for an index past the end; none in a graph without channels.
    [[nodiscard]] const eGraphChannel* channelAt(int index) const;
    [[nodiscard]] eGraphChannel* channelAt(int index);

    /// 0 past the end.
    [[nodiscard]] int axisIndexOf(int index) const;
    void selectAxisOf(int index) { selectedAxis = axisIndexOf(index); }

    /// Brings the axes in line with the channels' units. A single channel's axis takes its unit. Several channels get
    /// new axes, and lose their manual ranges, when forced or when they were added before they had units.
    void regroupAxes(bool force);

    /// Resolves the references, or binds them afresh by name, and regroups without force.
    void resolveChannels();
    void refreshChannelNames();

    /// Whether the channel labels stand at the right end of the plot, to keep clear of the cursor.
    [[nodiscard]] bool labelsAvoidCursor(int plotWidth, int labelWidth, int cursorX) const;

    /// Equal but perhaps for `axisAreaWidth` and `bottom`, which follow from the rest and the layout's inputs.
    [[nodiscard]] bool equalsApartFromLayout(const eGraph& other) const
    {
        return axes == other.axes && height == other.height && selectedAxis == other.selectedAxis;
    }

    bool operator==(const eGraph&) const = default;
};

// How the video pane shares its height between the pictures, the timeline, the offset controls and the graph of
// the manual synchronisation. Plain numbers in and out, so that every pane size can be tried without a window.
#pragma once

#include <optional>
#include <vector>

/// One graph of the synchronisation graph's active tab.
struct eSyncGraphPart {
    int room;      ///< the least height in pixels at which it shows two numbers of its scale and its legend
    double share;  ///< of the graphs' height, as the user set it
};

/// What the synchronisation graph asks for.
struct eSyncGraphNeeds {
    std::vector<eSyncGraphPart> graphs;
    int besides;     ///< the tabs, the ruler and the scroll bar around the graphs
    int least;       ///< the least height of the whole graph log
    int leastWidth;  ///< beside the picture: its scale and a plot that shows a stretch of the log
};

/// The pane's room and what it holds. Heights and widths in pixels.
struct eVideoPaneSpace {
    int width = 0;  ///< of the column that the pictures, the timeline and the rest share
    int height = 0;
    int border = 5;           ///< around each picture and under the timeline, the controls and the graph
    int timeline = 100;       ///< the timeline's height
    int leastTimeline = 100;  ///< the timeline's height where it gives way
    int controls = 0;         ///< the offset controls with their border; 0 outside manual synchronisation
    int leastPicture = 150;   ///< from which the gauges show every value
    /// From which the gauges show every value at the present text scale: two pictures lower than this stand side by
    /// side where that lets them grow higher.
    int readablePicture = 150;
    bool comparing = false;
    std::optional<eSyncGraphNeeds> graph;  ///< none outside manual synchronisation
};

struct eVideoPaneLayout {
    int picture = 0;          ///< the main picture's height
    int comparedPicture = 0;  ///< 0 where there is no compared lap or its picture gave way
    bool sideBySide = false;  ///< the compared lap's picture stands right of the main one, not under it
    int pictureWidth = 0;     ///< of the pictures' column: all of the width, or the part left of the graph
    int timeline = 0;
    bool graphBeside = false;  ///< the graph stands right of the pictures, not under the controls
    int graphShown = 0;        ///< the height that the graph takes in the pane
    int graphWhole = 0;        ///< the graphs' own height; more than is shown, and they scroll
};

/// The height at which every graph of the tab has its room.
[[nodiscard]] int wholeGraphHeight(const eSyncGraphNeeds& needs);

/// The lowest column in which the synchronisation shows a picture of `leastPicture` and a graph that shows its
/// tallest graph whole, the timeline at its least: the column scrolls where the pane is lower. 0 outside the
/// synchronisation, where nothing scrolls.
[[nodiscard]] int leastVideoPaneHeight(const eVideoPaneSpace& space);

/// Outside the synchronisation the two pictures of compared laps stand one under the other, or side by side where
/// one under the other they would be lower than `readablePicture` and side by side they show a higher picture of
/// the video's shape.
/// Every graph keeps its room: where the pane has not the height, the graph scrolls. Where the pane is too low for
/// pictures of `leastPicture` and a graph that shows its tallest graph whole, the arrangement gives way, in this
/// order: the graph goes beside the pictures, where the pane is wide enough; the compared lap's picture is left out
/// (and the graph goes back under the picture where that is then enough); the timeline shrinks to its least; the
/// graph shows less of itself; and last the picture grows lower than `leastPicture`: beside the graph both take the
/// height that is left, under it they share it in the proportion of their least heights, and where together they
/// would be lower than `leastPicture` the timeline leaves them its height too (its `timeline` is then 0).
[[nodiscard]] eVideoPaneLayout layoutVideoPane(const eVideoPaneSpace& space);

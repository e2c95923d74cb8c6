// Where the nodes of a layout tree lie, and what dragging does to them. No window is touched.
#pragma once

#include "UI/Panes/GridNode.h"

/// Gives every node its rectangle and size. The lengths in a list add up exactly; no minimum applies.
void layOutNode(eGridNode& node, const wxRect& area);

/// The node just before the sash at that point, or none.
[[nodiscard]] eGridNode* nodeBeforeSashAt(eGridNode& root, wxPoint point);

/// Moves the sash after the node so that the node is `length` long, as far as the minimum sizes allow; the nodes
/// after it give or take the difference. False when nothing changed.
bool resizeSash(eGridNode& node, int length, int minPaneSize);

struct eDropTarget {
    eGridNode* node = nullptr;
    wxDirection side = wxALL;  ///< wxALL for no move
    wxRect rect;               ///< to highlight
};

/// The half of a pane where `moved` would land when dropped at that point.
[[nodiscard]] eDropTarget dropTargetAt(eGridNode& root, eGridNode& moved, wxPoint point);

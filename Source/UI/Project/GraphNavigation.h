// Moves the graph log to what the user has picked in a list. A lap comparison that cannot show it ends.
#pragma once

struct eBookmark;
struct eLogRow;

void showRowInGraph(const eLogRow& row);
void showBookmarkInGraph(const eBookmark& bookmark);

/// After a comparison has begun or ended: the two laps, or else that one.
void showLapChoiceInGraph(int lap);

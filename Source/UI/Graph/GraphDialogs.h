// The graph log's edits that first ask the user. Cancelling changes nothing.
#pragma once

class eGraphNavigator;
class eGraphTab;

// These open a channel chooser. On a tab without graphs all three create one.

void askToCreateGraph(eGraphTab& tab, bool before);
void askToInsertChannels(eGraphTab& tab);
void askToChangeChannel(eGraphTab& tab);

/// Of the current channel; nothing opens for one that the log does not have.
void showAxisProperties(eGraphTab& tab);
void showChannelProperties(eGraphTab& tab);

/// Time or distance, and the speed that the next comparison takes its distances from.
void showXAxisProperties();

/// Over the selection, which it drops, or else at the cursor.
void askToAddBookmark(eGraphNavigator& navigator);

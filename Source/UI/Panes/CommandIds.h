// The commands of the main frame that panes and other lower layers send. The frame handles them as menu events.
#pragma once

inline constexpr int kCommandAddNewPane = 8216;
inline constexpr int kCommandReplacePane = 8217;
inline constexpr int kCommandMathsEditor = 8304;
inline constexpr int kCommandOpenChannelsInspector = 8309;
inline constexpr int kCommandClosePane = 25122;
inline constexpr int kCommandToggleFullSizePane = 25123;
inline constexpr int kCommandToggleSidePanel = 25124;
inline constexpr int kCommandDuplicatePane = 25138;

/// A favourite pane was added or removed: the frame rebuilds its menu of them.
inline constexpr int kCommandFavouritesChanged = 25398;

/// Queues the command to the main frame, which runs it after the sender's handler has returned. Does nothing
/// without a main frame.
void postFrameCommand(int id);

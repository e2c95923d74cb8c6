// The user's file logChannels.xml: each channel's redline, alarm, display filter and colour, and the graph palette.
// The registry is rebuilt by every load, so the file is applied again afterwards.
#pragma once

#include <wx/string.h>

/// Set by whoever edits a channel's settings, until they have been written or read again.
extern bool logChannelsConfigChanged;

[[nodiscard]] wxString logChannelsConfigPath();

/// Applies the file to the palette, the descriptors and the colour assignments, and rebuilds the alarm list.
void loadLogChannelsConfig();

/// Writes the present settings, keeping those stored for channels that the registry does not hold now. A file that
/// already holds exactly what would be written is left as it is: every load of a log saves the settings, and most
/// loads find them unchanged. The user is told of a failure, but not of its repeats.
void saveLogChannelsConfig();

void saveLogChannelsConfigIfChanged();

/// Forgets the changed flag and any failure that was reported.
void resetLogChannelsConfig();

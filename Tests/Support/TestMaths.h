// Defines math channels and constants in a line, and reads their results.
#pragma once

#include <wx/string.h>

/// Returns the channel's id.
int defineChannel(const wxString& name, const wxString& expression, int hertz = 25);

/// Adds the constant, or gives the existing one a new value. Returns its id.
int defineConstant(const wxString& name, double value);

/// The physical value that a channel ("math.a") has at or before the tick.
[[nodiscard]] double physicalValueAt(const wxString& channel, int tick);

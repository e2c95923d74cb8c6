// Steps that several journeys take in the real program: the log manager's rows and toggles, the maths editor, and
// waiting for the window to settle.
#pragma once

#include "Support/Engine/Program.h"

#include <string>

#include <wx/string.h>

/// The log manager's toggles, counted from its right edge.
enum eToggle { kExclude, kCompare, kBase };

/// The entries of the maths editor's add menu, counted from its top.
enum eAddMenuEntry { kAddGroup = 1, kAddChannel, kAddConstant, kAddAlias, kAddReport };

/// Selects the log manager's row by keys, and gives its place on the screen, found by its highlight.
eScreenRect selectRow(eProgram& program, int row);

void clickToggle(eProgram& program, int row, eToggle toggle);

/// Until the window looks the same for a quarter of a second: the panes have caught up with what was done.
void waitForStillWindow(eProgram& program);

/// Writes a.vdxlog and b.vdxlog, two laps each, into the folder and opens them with Ctrl+O.
void openTwoCircuitLogs(eProgram& program, const wxString& folder);

void openMathsEditor(eProgram& program);

/// Opens the editor of a new definition from the maths editor's add menu.
void addToMaths(eProgram& program, eAddMenuEntry entry, const std::string& editor);

/// Accepts the open definition editor and returns to the maths editor.
void confirmInMaths(eProgram& program);

// Moves all kinds of definitions between the managers and maths files. `eMathManager::saveMathXML` writes one.
//
// A file is read whole before anything changes: one that is missing, cut or foreign is reported to the user, and the
// result is false. A definition replaces the one of the same name, so that loading twice adds nothing; within one
// file only the last of a name counts, and the others are left out with a warning. A channel whose formula is too
// long is kept but never computed, with a warning that names it and the file.
#pragma once

#include <optional>

#include <wx/string.h>

struct eMathDefinitions;

/// Xml/defaultMath.tmmath in the program's data.
[[nodiscard]] wxString defaultMathPath();

/// The whole file, changing nothing; none once the failure has been reported.
[[nodiscard]] std::optional<eMathDefinitions> readMathFile(const wxString& path);

/// Keeps the last definition of each name of a kind and leaves out the others, with a warning that names them and the
/// file. Each loader does this with what it takes from a file.
void dropRepeatedNames(eMathDefinitions& definitions, const wxString& path);

/// Adds the file's definitions to the present ones.
bool loadMathFile(const wxString& path);

/// For opening a project: the file's definitions and the defaults take the place of all unlocked ones, and the modified
/// flag is cleared. With `defaultMathPath` only the defaults remain.
bool openMathFile(const wxString& path);

/// The file's definitions take the place of all unlocked ones; then the project's maths file, if there is one, is
/// written. True once the definitions have changed, even if that write failed (which is reported).
bool importMathFile(const wxString& path);

/// A copy of what the managers hold.
[[nodiscard]] eMathDefinitions currentDefinitions();

/// Adds or replaces, and recomputes. Definitions for which no slot is left are dropped, with a warning.
void mergeDefinitions(const eMathDefinitions& definitions);

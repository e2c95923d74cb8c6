// Finds and reads the log tester's test files.
#pragma once

#include "Tools/LogTest.h"

/// A file that cannot be used gives a test that loads nothing and has failed already.
[[nodiscard]] eLogTest parseTestFile(const wxString& path);

/// The folder and all below it, sorted, each before its sub-folders. Hidden ones are left out, and so are those whose
/// name begins with "-".
[[nodiscard]] std::vector<wxString> collectTestFolders(const wxString& folder);

/// The tests of those folders.
[[nodiscard]] std::vector<eLogTest> collectTests(const wxString& folder);

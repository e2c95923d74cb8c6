// Which layout file is read or written when, and what the user is asked about it.
#pragma once

/// From the project's layout file, else from the user's default for the project's type, else from the program's.
void loadDesktops();

/// To the project's layout file. When that cannot be written the user names another, which takes its place.
void saveDesktops();

void importDesktopsTemplate();
void exportDesktopsTemplate();

// Which layout file is read or written when, and what the user is asked about it.
#pragma once

/// From the project's layout file, else from the user's default for the project's type, else from the program's.
void loadDesktops();

void importDesktopsTemplate();
void exportDesktopsTemplate();

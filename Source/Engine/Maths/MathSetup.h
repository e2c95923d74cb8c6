// Connects the maths to the layers below it.
#pragma once

/// Lets the registry and the readers see the aliases and the math channels. Start-up calls it once, before the
/// registry is first built; calling it again does no harm.
void installMaths();

/// Forgets every definition, locked ones too, and frees the math channels' slots and samples. Sends no broadcast.
void resetMaths();

// Connects the groups of the maths editor to the maths managers and the maths file below them.
#pragma once

/// Lets the managers take a removed definition out of its group, and the maths file read and write the groups. Start-up
/// calls it once, before the first maths file is read; calling it again does no harm.
void installTreeGroups();

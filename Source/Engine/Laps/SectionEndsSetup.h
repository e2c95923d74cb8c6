// Connects the lap table's section times to the time slip in the store below it.
#pragma once

/// Lets the time slip pass through the section ends of the laps it compares. Start-up calls it once; calling it again
/// does no harm.
void installSectionEnds();

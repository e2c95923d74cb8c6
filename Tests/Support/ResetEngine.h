// The process-wide managers outlive a test; this gives the next one a clean start.
#pragma once

/// Puts every manager of the engine back into the state it has when the program starts.
void resetEngine();

// Makes the engine ready to open logs, for the window, the batch export and the log tester alike.
#pragma once

/// Connects the layers and loads the circuit list, the device description, the channel settings and the default
/// maths. Calling it again starts afresh: logs and definitions are dropped, and no side file is written.
void startEngine();

/// The part of that which gives every load its laps, math channels and circuit.
void installAfterLoadSteps();

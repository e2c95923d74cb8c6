// The counterpart of ResetEngine.h for the managers of the windows.
#pragma once

void resetGui();

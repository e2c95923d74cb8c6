#include "Support/Gui/ResetGui.h"

void resetGui() {}

#include "Application/PaneKinds.h"

#include "UI/Panes/PaneFactory.h"

void registerPaneKinds() {}

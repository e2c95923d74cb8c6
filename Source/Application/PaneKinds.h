// Tells the pane factory which class each kind of pane is.
#pragma once

void registerPaneKinds();

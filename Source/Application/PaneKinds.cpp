#include "Application/PaneKinds.h"

#include "UI/Graph/GraphLogWindow.h"
#include "UI/Panes/PaneFactory.h"
#include "UI/Project/BookmarkOverviewPanel.h"

void registerPaneKinds()
{
    registerPaneKind<eBookmarkOverviewPanel>("BookmarkOverview");
    registerPaneKind<eGraphLogWindow>("GraphLog");
}

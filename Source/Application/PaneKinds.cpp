#include "Application/PaneKinds.h"

#include "UI/Analysis/ChannelReportPanel.h"
#include "UI/Analysis/HistogramWindow.h"
#include "UI/Analysis/LapTimePlot.h"
#include "UI/Analysis/ScatterPlotWindow.h"
#include "UI/Analysis/TableView.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Graph/LogGroupWindow.h"
#include "UI/Panes/PaneFactory.h"
#include "UI/Project/BookmarkOverviewPanel.h"
#include "UI/Track/Overlay/TrackOverlayWindow.h"
#include "UI/Track/SectionTimes.h"
#include "UI/Track/TrackWindow.h"
#include "UI/Video/VideoWindow.h"

void registerPaneKinds()
{
    registerPaneKind<eBookmarkOverviewPanel>("BookmarkOverview");
    registerPaneKind<eChannelReportPanel>("ChannelReport");
    registerPaneKind<eGraphLogWindow>("GraphLog");
    registerPaneKind<eTrackWindow>("Track");
    registerPaneKind<eHistogramWindow>("Histogram");
    registerPaneKind<eLapTimePlot>("RunChart");
    registerPaneKind<eLogGroupWindow>("ChannelsInspector");
    registerPaneKind<eScatterPlotWindow>("ScatterPlot");
    registerPaneKind<eSectionTimes>("SectionTimes");
    registerPaneKind<eTableView>("TableBuilder");
    registerPaneKind<eTrackOverlayWindow>("TrackOverlay");
    registerPaneKind<eVideoWindow>("VideoWindow");
}

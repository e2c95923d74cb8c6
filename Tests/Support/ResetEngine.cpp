#include "Support/ResetEngine.h"

#include "Engine/Base/Gzip.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Options.h"
#include "Engine/Base/Palette.h"
#include "Engine/Base/ProjectType.h"
#include "Engine/Base/Trace.h"
#include "Engine/Channels/ColourBehaviourMap.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Formats/AfterLoad.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "Engine/Graph/GraphDisplay.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Laps/LogOrder.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Laps/SatelliteTracksManager.h"
#include "Engine/Laps/SectionEndsSetup.h"
#include "Engine/Maths/MathSetup.h"
#include "Engine/Project/ProjectManager.h"
#include "Engine/Project/ProjectWindows.h"
#include "Engine/Settings/FavouritePanes.h"
#include "Engine/Settings/RecentProjects.h"
#include "Engine/Store/AlarmList.h"
#include "Engine/Store/Dictionary/DeviceDictionary.h"
#include "Engine/Store/LogStore.h"
#include "Engine/TreeGroups/TreeGroupSetup.h"
#include "Engine/Video/VideoFileSet.h"
#include "Platform/Clock.h"

void resetEngine()
{
    setClock({});
    openTraceFile({});
    setDecimalSeparator('.');
    setInflater(eInflater::Fast);
    theGraphPalette.setDefault();
    theOptions = {};
    theGraphDisplay = {};
    theRecentProjects = {};
    theFavouritePanes.clear();
    theDesktopType = eProjectType::None;
    resetMaths();
    installMaths();
    installTreeGroups();
    installSectionEnds();
    theLogMap.reset();
    theUnitRegistry.clear();
    theDeviceEntries.clear();
    theColourBehaviours.clear();
    resetLogChannelsConfig();
    theAlarmList = {};
    theLogStore = {};
    clearLapModel();
    theReferenceTrack = {};
    theSelectedSegment = -1;
    theExclusionResetFlag = false;
    theSatelliteTracksManager = {};
    theDeviceDictionary.clear();
    setAfterLoadSteps(nullptr);
    theProjectManager = {};
    theVideoFiles = {};
    setVideoProbe({});
    setProjectWindows(nullptr);
}

#include "Support/Gui/ResetGui.h"

#include "Support/Gui/Windows.h"
#include "UI/Export/ExportWizardCSV.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Help/Help.h"
#include "UI/Icons/IconEntry.h"
#include "UI/Keys/KeyBindings.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/PaneFactory.h"
#include "UI/Settings/AppSettings.h"
#include "UI/Theme/Scale.h"
#include "UI/Video/Overlay/CoachBoard.h"

#include <cstdlib>

void resetGui()
{
    const char* dpi = std::getenv("TRACEMILL_DPI");
    useTextScale(dpi ? std::atoi(dpi) : kDesignDpi);
    theDarkIconsAllowed = true;
    theAppSettings = {};
    theKeyBindings.setDefaults();
    theHelp.reset();
    setFileChooser({});
    theCsvExportFrequencyChoice = 0;
    theCsvExportSystemSeparators = theCsvExportInterpolate = true;
    theCoachColour = 1;
    theCoachPenWidth = 2;
    theChildrenManager.reset();
    forgetPaneKinds();
}

#include "Support/ResetEngine.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Palette.h"
#include "Engine/Base/ProjectType.h"
#include "Engine/Base/Trace.h"
#include "Platform/Clock.h"

void resetEngine()
{
    setClock({});
    openTraceFile({});
    setDecimalSeparator('.');
    theGraphPalette.setDefault();
    theDesktopType = eProjectType::None;
}

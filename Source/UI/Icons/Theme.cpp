#include "UI/Icons/Theme.h"

#include "UI/Icons/IconRegistry.h"
#include "UI/Theme/DarkMode.h"
#include "UI/Theme/Scale.h"

void initTheme()
{
    initUiScale();
    theIconRegistry.registerAll();
    EnableWindowsDarkMode();
    setColourScheme(true);
    initThemeMetrics();
}

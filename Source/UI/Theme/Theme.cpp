#include "UI/Theme/Theme.h"

#include "UI/Theme/DarkMode.h"
#include "UI/Theme/IconRegistry.h"
#include "UI/Theme/Scale.h"

void initTheme()
{
    initUiScale();
    theIconRegistry.registerAll();
    EnableWindowsDarkMode();
    setColourScheme(true);
    initThemeMetrics();
}

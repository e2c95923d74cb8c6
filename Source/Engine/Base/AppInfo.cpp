#include "Engine/Base/AppInfo.h"

const char* appVersion()
{
    return TRACEMILL_VERSION;
}

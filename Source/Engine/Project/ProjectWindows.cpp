#include "Engine/Project/ProjectWindows.h"

namespace {

eProjectWindows* installedWindows = nullptr;

}  // namespace

eProjectWindows& theProjectWindows()
{
    static eProjectWindows none;
    return installedWindows ? *installedWindows : none;
}

void setProjectWindows(eProjectWindows* windows)
{
    installedWindows = windows;
}

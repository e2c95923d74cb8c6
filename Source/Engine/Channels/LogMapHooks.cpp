#include "Engine/Channels/LogMapHooks.h"

#include <utility>

namespace {

constinit eMathChannelSource* installedSource = nullptr;
constinit ePendingSettingsSaver installedSaver = nullptr;

}  // namespace

eMathChannelSource& theMathChannelSource()
{
    static eMathChannelSource none;
    return installedSource ? *installedSource : none;
}

eMathChannelSource* setMathChannelSource(eMathChannelSource* source)
{
    return std::exchange(installedSource, source);
}

ePendingSettingsSaver setPendingSettingsSaver(ePendingSettingsSaver saver)
{
    return std::exchange(installedSaver, saver);
}

void savePendingChannelSettings()
{
    if (installedSaver)
        installedSaver();
}

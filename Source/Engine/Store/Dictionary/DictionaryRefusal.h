// The texts with which a dictionary is turned down.
#pragma once

#include "Engine/Base/Trace.h"

[[nodiscard]] inline wxString damagedDictionaryText(const wxString& reason)
{
    return formatText("The log's channel dictionary is damaged: %s.", reason);
}

[[nodiscard]] inline wxString tooManyChannelsText(int needed, int limit)
{
    return formatText("Too many channels per device (%i, max %i).", needed, limit);
}

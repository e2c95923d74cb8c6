#include "Engine/Base/Options.h"

#include <algorithm>

eGeneralOptions theOptions;

void eGeneralOptions::addGeneralOptions()
{
    addOption(eOPTION_AUTOPOSITION_WINDOWS, "autopositionWindows", 1);
    addOption(eOPTION_SKIP_PROJECT_SAVE_DIALOG, "skipProjectSaveDialog", 0);
    addOption(eOPTION_AUTOSAVE_LOG, "autosaveLog", 0);
    addOption(eOPTION_GAUGES_SIZE, "gaugesSize", 1);
    addOption(eOPTION_GAUGES_STYLE, "gaugesStyle", 1);
    addOption(eOPTION_TABLE_2D_COLOUR, "table2dColour", 255);
    addOption(eOPTION_TABLE_2D_DEFAULT_SIZE, "table2dDefaultSize", 1);
    addOption(eOPTION_DISPLAY_SYSTEM_TIME, "displaySystemTime", 0);
    addOption(eOPTION_STOP_LOGGING_WHEN_PAUSED, "stopLoggingWhenPaused", 0);
    addOption(eOPTION_LOG_SHOW_DIAGNOSTIC_INFORMATION, "logShowDiagnosticInformation", 0);
    addOption(eOPTION_GRAPH_LOG_ALLOW_MOUSE_WHEEL, "graphLogAllowMouseWheel", 1);
    addOption(eOPTION_AUTOSYNC_VIDEO, "autosyncVideo", 1);
    addOption(eOPTION_GENERATE_REF_TRACK, "generateRefTrack", 1);
    addOption(eOPTION_HIDE_CHANNELS_NO_DATA, "hideChannelsNoData", 0);
    addOption(eOPTION_AUTOMATICALLY_RUN_REPORTS, "automaticallyRunReports", 1);
    addOption(eOPTION_MOVE_CHANNEL_BOX, "moveChannelBox", 1);
    addOption(eOPTION_CHANNEL_BOX_WIDTH, "channelBoxWidth", 509);
}

int eGeneralOptions::optionValue(int id) const
{
    const auto option = std::ranges::find(m_options, id, &eOption::id);
    return option == m_options.end() ? 0 : option->value;
}

void eGeneralOptions::setOptionValue(int id, int value)
{
    const auto option = std::ranges::find(m_options, id, &eOption::id);
    if (option != m_options.end() && option->value != value) {
        option->value = value;
        m_revision = newRevision();
    }
}

void eGeneralOptions::setOptionAndMirror(int id, int value)
{
    setOptionValue(id, value);
    switch (id) {
    case eOPTION_AUTOSYNC_VIDEO: autosyncVideo = value != 0; break;
    case eOPTION_GENERATE_REF_TRACK: generateRefTrack = value != 0; break;
    case eOPTION_HIDE_CHANNELS_NO_DATA: hideChannelsNoData = value != 0; break;
    case eOPTION_AUTOMATICALLY_RUN_REPORTS: automaticallyRunReports = value != 0; break;
    case eOPTION_MOVE_CHANNEL_BOX: moveChannelBox = value != 0; break;
    case eOPTION_CHANNEL_BOX_WIDTH: channelBoxWidth = value; break;
    default: break;
    }
}

void eGeneralOptions::save() const
{
    if (saver)
        saver();
}

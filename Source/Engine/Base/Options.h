// The general options: the settings that code without a window reads. config.xml stores them (see eAppSettings).
#pragma once

#include "Engine/Base/Revision.h"

#include <cstdint>
#include <functional>
#include <vector>

#include <wx/string.h>

enum eOptionId {
    eOPTION_AUTOPOSITION_WINDOWS = 0,
    eOPTION_AUTOSAVE_LOG = 1,
    eOPTION_GAUGES_SIZE = 2,
    eOPTION_GAUGES_STYLE = 3,
    eOPTION_TABLE_2D_COLOUR = 4,
    eOPTION_TABLE_2D_DEFAULT_SIZE = 5,
    eOPTION_DISPLAY_SYSTEM_TIME = 15,
    eOPTION_STOP_LOGGING_WHEN_PAUSED = 16,
    eOPTION_LOG_SHOW_DIAGNOSTIC_INFORMATION = 17,
    eOPTION_GRAPH_LOG_ALLOW_MOUSE_WHEEL = 18,
    eOPTION_AUTOSYNC_VIDEO = 19,
    eOPTION_GENERATE_REF_TRACK = 20,
    eOPTION_HIDE_CHANNELS_NO_DATA = 21,
    eOPTION_AUTOMATICALLY_RUN_REPORTS = 22,
    eOPTION_MOVE_CHANNEL_BOX = 23,
    eOPTION_CHANNEL_BOX_WIDTH = 24,
    eOPTION_SKIP_PROJECT_SAVE_DIALOG = 26,
};

struct eOption {
    int id = 0;
    wxString key;  ///< its attribute name in config.xml
    int value = 0;
};

class eGeneralOptions {
public:
    eGeneralOptions() { addGeneralOptions(); }

    // Mirrors of the options with these keys. Consumers read the mirror; the file stores the option.
    bool autosyncVideo = true;
    bool generateRefTrack = true;
    bool hideChannelsNoData = false;
    bool automaticallyRunReports = true;
    bool moveChannelBox = true;
    int channelBoxWidth = 510;

    /// The reference track last loaded, saved or cleared.
    wxString referenceTrackName;

    /// Writes the settings file. Set once that file has been read, so a batch run never replaces it with defaults.
    std::function<void()> saver;

    /// In the order of the file.
    [[nodiscard]] const std::vector<eOption>& options() const { return m_options; }

    void addOption(int id, const wxString& key, int value)
    {
        m_options.push_back({id, key, value});
        m_revision = newRevision();
    }
    void clearOptions()
    {
        m_options.clear();
        m_revision = newRevision();
    }

    /// 0 for an unknown option.
    [[nodiscard]] int optionValue(int id) const;

    /// Sets the option alone, not its mirror.
    void setOptionValue(int id, int value);

    /// Sets the option and, where it has one, its mirror.
    void setOptionAndMirror(int id, int value);

    void setHideChannelsNoData(bool hide) { setOptionAndMirror(eOPTION_HIDE_CHANNELS_NO_DATA, hide); }

    /// Renewed by every change of the options that `optionValue` reads, not of the mirrors, so that a painter that
    /// keeps a picture can tell whether the options it read are as they were.
    [[nodiscard]] std::uint64_t revision() const { return m_revision; }

    /// Has all the settings written, if the program keeps any.
    void save() const;

private:
    void addGeneralOptions();

    std::vector<eOption> m_options;
    std::uint64_t m_revision = newRevision();
};

extern eGeneralOptions theOptions;

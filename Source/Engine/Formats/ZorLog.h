// The fixed-record logs of the ZOR Lite, ZOR NOVA and ZOR NOVA V3. They hold bare records; what a record means is
// told by the model's description file (ZorDescription.h).
#pragma once

#include "Engine/Formats/ZorModel.h"

#include <wx/string.h>

/// Both operations read and check the log and its description first: a false result comes with an error text and
/// has changed nothing. Otherwise the log replaces those that are loaded or, with `append`, follows them; the
/// registry holds the model's channels with the user's settings, and the after-load steps have run.
class eZorLogLoader {
public:
    /// .zorlog, .zornlog, .zornlog3
    [[nodiscard]] static bool openCompressedLog(const wxString& path, wxString& error, bool append, eZorModel model);

    /// .bgc, .bgg, .bg3
    [[nodiscard]] static bool openRawLog(const wxString& path, wxString& error, bool append, eZorModel model);
};

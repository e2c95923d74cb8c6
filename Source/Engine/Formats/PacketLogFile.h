// The devices' own log format, in which a loaded log is also saved: a header of 128 bytes, then packets to the end of
// the file, plain or gzipped.
#pragma once

#include "Engine/Base/Bytes.h"

#include <wx/string.h>

/// What saving needs of each loaded log's packets is kept with its record in the store, and leaves with it.
class ePacketLogFile {
public:
    /// Loads the log behind the loaded ones or in their place. A file that is cut or damaged loads as far as it
    /// goes. A false result comes with a text for the user, and has changed nothing.
    [[nodiscard]] bool load(const wxString& path, wxString& error, bool append) const;

    /// Only reads the file, as a load would before it stores anything: the packets up to the end or to damage. Returns
    /// the text for the user when a load would turn the file down.
    [[nodiscard]] wxString readPackets(const wxString& path, bool append, eBytes& packets) const;

    /// Writes the packets of all loaded packet logs, gzipped, behind the first one's header; the file reads back as
    /// one log. The packets are read again from each log's file. False when `refusalToSave` has a reason, when a log's
    /// file no longer holds the packets that were loaded, or when the file cannot be written; telling the user
    /// (`showSaveError`) is left to the caller.
    /// When a log's file no longer holds its packets, `why` receives the text for the user.
    [[nodiscard]] bool save(const wxString& path, wxString* why = nullptr) const;

    /// Why the loaded logs cannot be saved as one file at `path`, for the user; empty when they can: there is no
    /// packet log, or one of them comes from another device or dictionary than the first.
    [[nodiscard]] wxString refusalToSave(const wxString& path) const;

    /// Empties the store.
    void close() const;

    /// Frees the kept packets only.
    void clearPackets() const;
};

inline constexpr ePacketLogFile thePacketLogFile;

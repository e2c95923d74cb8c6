// The devices' own log format, in which a loaded log is also saved: a header of 128 bytes, then packets to the end of
// the file, plain or gzipped.
#pragma once

#include <wx/string.h>

/// The packets of each loaded log are kept with its record in the store, and leave with it.
class ePacketLogFile {
public:
    /// Loads the log behind the loaded ones or in their place. A file that is cut or damaged loads as far as it
    /// goes. A false result comes with a text for the user, and has changed nothing.
    [[nodiscard]] bool load(const wxString& path, wxString& error, bool append) const;

    /// Writes the packets of all loaded packet logs, gzipped, behind the first one's header; the file reads back as
    /// one log. False when `refusalToSave` has a reason, or when the file cannot be written; telling the user
    /// (`showSaveError`) is left to the caller.
    [[nodiscard]] bool save(const wxString& path) const;

    /// Why the loaded logs cannot be saved as one file at `path`, for the user; empty when they can: there is no
    /// packet log, or one of them comes from another device or dictionary than the first.
    [[nodiscard]] wxString refusalToSave(const wxString& path) const;

    /// Empties the store.
    void close() const;

    /// Frees the kept packets only.
    void clearPackets() const;
};

inline constexpr ePacketLogFile thePacketLogFile;

// Writes logs in the six fixed-record formats.
#pragma once

#include "Engine/Base/Bytes.h"

#include <optional>

#include <wx/string.h>

enum class eZorFormat { Zorlog, Zornlog, Zornlog3, Bgc, Bgg, Bg3 };

inline constexpr eZorFormat kZorFormats[] = {eZorFormat::Zorlog, eZorFormat::Zornlog, eZorFormat::Zornlog3,
                                             eZorFormat::Bgc,    eZorFormat::Bgg,     eZorFormat::Bg3};

/// A log to be written. What is left unset is as the newest devices write it.
struct eZorLogWriter {
    eZorFormat format = eZorFormat::Zorlog;
    std::vector<eBytes> records;  ///< each is cut or filled with zeros to the format's size
    std::optional<std::uint32_t> magic;
    std::optional<int> version;
    std::optional<int> recordCount;  ///< as the header claims it
    std::optional<int> recordSize;   ///< of a .bg3

    /// With its dot.
    [[nodiscard]] const char* extension() const;

    /// The file's content, before any compression. The last block of a .bgg is filled up with records of zeros.
    [[nodiscard]] eBytes bytes() const;

    /// Writes the file, gzipped if the format is, and returns its path: `pathWithoutExtension` and the extension.
    wxString save(const wxString& pathWithoutExtension) const;
};

/// A minute of a car going through the gears, laid out as the example descriptions in Data/Xml have it.
[[nodiscard]] eZorLogWriter exampleZorLog(eZorFormat format);

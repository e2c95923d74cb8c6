// Zip archives byte by byte, including those that no honest writer makes: names that differ between the local and
// the central header, sizes that lie, links, names that are not UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct eZipEntry {
    std::string name;     ///< the bytes of the name, as both headers spell it unless `localName` is given
    std::string content;  ///< what the entry unpacks to
    bool deflated = true;
    std::optional<std::string> localName;
    std::optional<std::uint32_t> declaredSize;  ///< in place of the content's size, in both headers
    std::uint32_t unixMode = 0100644;           ///< 0120777 for a link, 040755 for a folder
};

/// A whole archive: each entry's local header and data, then the central directory.
[[nodiscard]] std::string zipArchive(const std::vector<eZipEntry>& entries);

// Whole files, file names and folder listings.
#pragma once

#include "Engine/Base/Array.h"
#include "Engine/Base/Bytes.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include <wx/string.h>

struct eFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using eFileHandle = std::unique_ptr<std::FILE, eFileCloser>;

/// Opens a file for binary reading; none for a folder or a file that cannot be opened.
[[nodiscard]] eFileHandle openForReading(const wxString& path);

/// The size of an open file, which is left positioned at its start.
[[nodiscard]] std::int64_t fileSize(std::FILE* file);

/// Tells one state of a file from another without reading it: a file written again, or replaced, has another. The
/// time of its last change goes with it, which a tool that sets the time of its content back cannot set back.
struct eFileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const eFileStamp&) const = default;
};

/// None for a path that holds no file.
[[nodiscard]] std::optional<eFileStamp> fileStamp(const wxString& path);

/// The bytes that could be read, or none when the file cannot be opened. Tells the user nothing.
[[nodiscard]] std::optional<eBytes> tryReadWholeFile(const wxString& path);

/// The bytes that could be read; a file that cannot be opened gives a warning and none.
[[nodiscard]] eBytes readWholeFile(const wxString& path);

/// Reads into the caller's buffer and returns the size, or -1 after an error box.
[[nodiscard]] int readWholeFile(const wxString& path, std::span<std::uint8_t> buffer);

/// Makes a file's bytes into the sink that it is given, in pieces: the same bytes each time that it is called.
using eFileMaker = std::function<void(eByteSink&)>;

/// True when the file is there and holds exactly these bytes. The file is read a piece at a time as they come.
[[nodiscard]] bool fileHolds(const wxString& path, eByteSpan data);
[[nodiscard]] bool fileHolds(const wxString& path, const eFileMaker& make);

/// Replaces the file whole or not at all (see eOutputFile). Tells the user nothing. A file that already holds these
/// bytes is left as it is, so that saving what has not changed cannot fail, in a write-protected folder either. The
/// bytes that a maker gives are made once to compare, and once more to write where they differ, so that they are
/// never held whole.
[[nodiscard]] bool tryWriteWholeFile(const wxString& path, eByteSpan data);
[[nodiscard]] bool tryWriteWholeFile(const wxString& path, const eFileMaker& make);

/// Replaces the file whole or not at all; a failure shows an error box.
bool writeWholeFile(const wxString& path, eByteSpan data);

/// The error box "File '%s' could not be saved.".
void showSaveError(const wxString& path);

/// Renames a file that could not be read to "<name>.unread" (then " 2" and on), and tells the user. True when the
/// path is free.
bool setAsideUnreadFile(const wxString& path);

/// The same without a word: the name that the file has been kept under, nothing where it could not be renamed.
[[nodiscard]] std::optional<wxString> moveAsideUnreadFile(const wxString& path);

/// The file name's extension in lower case, without the dot.
[[nodiscard]] wxString lowerExtension(const wxString& path);

/// Replaces the file name's extension (given without the dot), or appends it when there is none.
[[nodiscard]] wxString replaceExtension(const wxString& path, const wxString& extension);

/// Without "." and "..". A relative path counts from `base`, or from the working folder.
[[nodiscard]] wxString absolutePath(const wxString& path, const wxString& base = {});

/// The names of a folder's files, or of its sub-folders, sorted. None for a folder that cannot be read.
[[nodiscard]] eArray<wxString> listFiles(const wxString& folder);
[[nodiscard]] eArray<wxString> listSubFolders(const wxString& folder);

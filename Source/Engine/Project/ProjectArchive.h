// A ".tmarchive": a zip of a project's files, its logs and their side files.
#pragma once

#include "Engine/Project/ProjectFile.h"

/// Packs the project as it lies on the disk, with `contents` as its project file. Logs from outside its folder go
/// into "Logs"; videos and missing logs are only listed, and the paths of those logs go into `missingLogs`. Returns a
/// text for the user, empty after a success.
[[nodiscard]] wxString writeProjectArchive(const eProjectLocation& project, eProjectContents contents,
                                           const wxString& archivePath, std::vector<wxString>* missingLogs = nullptr);

/// Unpacks the whole archive or nothing, and gives the project's files the target's name. The target's folder must be
/// new or empty. Nothing is written for an archive whose names leave the folder, repeat or are links, or that would
/// unpack to an absurd size; no entry is written beyond its declared size. The project is made to name only files in
/// its folder. Returns a text for the user, empty after a success; `notice` then tells of the paths that were moved
/// into the folder, if there were any.
[[nodiscard]] wxString unpackProjectArchive(const wxString& archivePath, const eProjectLocation& target,
                                            wxString* notice = nullptr);

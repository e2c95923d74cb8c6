// Gzip streams in the forms that other programs write, damaged ones included, to try the readers with.
#pragma once

#include "Engine/Base/Bytes.h"

#include <string>
#include <vector>

/// What the header of a gzip stream holds besides the data.
struct eGzipHeader {
    std::string name;     ///< FNAME, when not empty
    std::string comment;  ///< FCOMMENT, when not empty
    eBytes extra;         ///< FEXTRA, when not empty; at most 65535 bytes
    bool headerCrc = false;
};

/// One gzip member, through zlib.
[[nodiscard]] eBytes gzipped(eByteSpan data, const eGzipHeader& header = {}, int level = 6);

/// A gzipped form of `data` and its name: whole, at several levels, with header fields, in several members, cut at
/// positions from a seeded generator, with bytes behind it, with a flipped bit and with a wrong checksum.
struct eGzipForm {
    std::string name;
    eBytes file;
    bool isWhole = true;     ///< holds all of `data`
    bool isCorrupt = false;  ///< damaged inside the deflate data, a checksum or a later header, not only cut
};
[[nodiscard]] std::vector<eGzipForm> gzipForms(eByteSpan data, unsigned seed);

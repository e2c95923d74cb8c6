// The byte layout of a BaseBuffer.
#pragma once

#include "Engine/Base/Bytes.h"
#include "Engine/Store/Dictionary/BaseBuffer.h"

#include <optional>

/// From this version on texts are UTF-8, limits are raw, and there are structs and a checksum.
constexpr int kBaseBufferVersion20 = 20;

/// A BaseBuffer's records as they are stored: the fields of all structs are its first entries, and the groups'
/// entries may be structs. All indexes and ranges lie inside their lists.
struct eStoredBaseBuffer {
    eBaseBuffer content;
    std::vector<int> structFieldCounts;
};

/// Inflates and reads an E3 or EB packet, or gives nothing and a text for the user.
[[nodiscard]] std::optional<eStoredBaseBuffer> decodeBaseBuffer(eByteSpan packet, wxString& error);

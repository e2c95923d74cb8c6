// Folds one log's dictionary into the union of those of the logs before it.
#pragma once

#include "Engine/Store/Dictionary/BaseBuffer.h"

/// `merged` only grows, and what it already holds keeps its description: the first log's scaling wins. New entries
/// are left without a slot, for `eBaseBuffer::computeUnassignedIndices`.
void mergeDictionary(eBaseBuffer& merged, const eBaseBuffer& log);

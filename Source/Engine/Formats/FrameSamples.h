// Unpacks the samples of one frame into the log store, at its `tickCount`.
//
// A frame holds its samples time after time, but they are unpacked channel after channel: each channel's buffer is
// then looked up once a frame. Ids without a slot, and samples of another width than their slot's, are passed over.
#pragma once

#include "Engine/Formats/LogRequest.h"
#include "Engine/Store/Dictionary/PacketIds.h"

/// `data` holds all readings of the run, in which an id takes `bytesPerId`.
void storeDataFrameRun(const eIdRun& run, int bytesPerId, eByteSpan data, const eIdRemap& idRemap);

/// Of `data` that ends too early, the whole samples are stored.
void storeProfileFrameRuns(const eFrameLayout& layout, eByteSpan data, const eIdRemap& idRemap);

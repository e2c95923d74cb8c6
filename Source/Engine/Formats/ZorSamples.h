// Turns the frames of a fixed-record log into samples.
#pragma once

#include "Engine/Formats/ZorDescription.h"
#include "Engine/Formats/ZorRecords.h"

#include <span>

/// Appends the frames' samples to the store from its tick count on, and advances that.
void storeZorFrames(std::span<const eZorFrame> frames, std::span<const eZorFrameChannel> channels, eZorModel model);

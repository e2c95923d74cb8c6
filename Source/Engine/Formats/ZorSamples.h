// Turns the frames of a fixed-record log into samples.
#pragma once

#include "Engine/Formats/ZorDescription.h"
#include "Engine/Formats/ZorRecords.h"

#include <span>
#include <utility>
#include <vector>

class eLogBuffer;

/// Appends the frames of one log to the store from its tick count on, and advances that, one batch after another:
/// the samples are those of all the frames given at once.
class eZorFrameStore {
public:
    eZorFrameStore(std::span<const eZorFrameChannel> channels, eZorModel model) : m_channels(channels), m_model(model)
    {
    }

    void store(std::span<const eZorFrame> frames);

private:
    void storeFramesOfOneRate(std::span<const eZorFrame> frames, int frequency);

    std::span<const eZorFrameChannel> m_channels;
    eZorModel m_model;
    int m_frequency = -1;  ///< of the frames stored last
    std::vector<std::pair<const eZorFrameChannel*, eLogBuffer*>> m_targets;
    std::vector<int> m_values;
};

/// All frames of a log at once.
void storeZorFrames(std::span<const eZorFrame> frames, std::span<const eZorFrameChannel> channels, eZorModel model);

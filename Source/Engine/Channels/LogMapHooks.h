// How a rebuild of the registry reaches the layers above it: the math channels and the channel settings file.
// Both setters are safe before `main`, and what they install outlasts `eLogMap::reset`.
#pragma once

#include <vector>

#include <wx/string.h>

/// What the registry needs to describe a math or camera channel.
struct eComputedChannel {
    int slot = 0;
    wxString name;  ///< without the group's name
    wxString unit;
};

/// This base has no math channels.
class eMathChannelSource {
public:
    virtual ~eMathChannelSource() = default;

    /// In order of definition. Every rebuild writes their descriptors anew.
    [[nodiscard]] virtual std::vector<eComputedChannel> computedChannels() const { return {}; }

    /// The descriptors are about to go.
    virtual void saveDisplaySettings() {}

    /// The descriptors are back, with default settings.
    virtual void restoreDisplaySettings() {}
};

[[nodiscard]] eMathChannelSource& theMathChannelSource();

/// Installs a source, which must outlive its use, or none. Returns the one before.
eMathChannelSource* setMathChannelSource(eMathChannelSource* source);

/// Writes unsaved channel settings, provided that a log is loaded.
using ePendingSettingsSaver = void (*)();

/// Installs a saver, or none. Returns the one before.
ePendingSettingsSaver setPendingSettingsSaver(ePendingSettingsSaver saver);

/// Runs the installed saver. `eLogMap::clear` does so before the descriptors go.
void savePendingChannelSettings();

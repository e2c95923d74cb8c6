// The definitions of a computed channel and of a named number.
#pragma once

#include "Engine/Channels/ChannelId.h"
#include "Engine/Channels/LogChannel.h"
#include "Engine/Channels/Ticks.h"

inline constexpr int kMaxMathChannels = kFirstCameraSlot - kFirstMathSlot;
inline constexpr int kAutomaticDecimals = -1;
inline constexpr int kMaxMathDecimals = 7;

struct eMathChannel {
    int id = -1;    ///< its slot in the registry
    wxString name;  ///< formulas call it "math.<name>"
    wxString expression;
    wxString description;
    wxString unit;  ///< a unit's `xmlName`
    int frequencyIndex = kFrequency25Hz;
    int decimals = kAutomaticDecimals;
    bool isLocked = false;

    /// The user changes these in the descriptor; this copy carries them while the registry is rebuilt.
    eChannelDisplaySettings display;
};

struct eMathConstant {
    int id = -1;
    wxString name;
    double value = 0;
    wxString unit;  ///< a unit's `xmlName`; only shown, never converted
    bool isLocked = false;
};

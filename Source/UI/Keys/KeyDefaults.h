// The name, label and default shortcut of every action.
#pragma once

#include "UI/Keys/Keys.h"

#include <span>

struct eKeyDefault {
    eKey action;
    const char* enumName;
    const char* name;
    int key;
    int modifiers = 0;  ///< the toolkit's wxMOD flags
};

/// In the order of the actions.
[[nodiscard]] std::span<const eKeyDefault, kKeyActionCount> keyDefaults();

// The log manager: the project's logs with their laps, and the choice of the two laps to compare.
#pragma once

#include "UI/Panes/ContainerPane.h"

inline constexpr int kLogManagerId = 25314;

/// It follows the broadcasts, so nobody needs to tell it of a log that came or went.
class eProjectView : public eContainerPane {
public:
    explicit eProjectView(wxWindow* parent);
};

// The kind of run that the open project analyses. It decides what a lap is.
#pragma once

#include "Engine/Base/Revision.h"

/// The values are stored in files.
enum class eProjectType { Circuit = 0, Rally = 1, Drag = 2, Dyno = 3, None = 4 };

/// With a revision, since the painters read it.
inline eRevised<eProjectType> theDesktopType = eProjectType::None;

// The engine control units that write fixed-record logs.
#pragma once

#include <cstddef>

enum class eZorModel { Lite, Nova, NovaV3 };

/// No model's record is longer. Bytes between the end of a shorter one and this size read as zero.
constexpr std::size_t kZorFrameSize = 504;

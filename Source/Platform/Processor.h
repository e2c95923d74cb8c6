// The processor's cycle counter, and the names of the threads that run on it.
#pragma once

#include <cstdint>

/// The cycle count once all earlier instructions are done; nanoseconds on processors of other families.
[[nodiscard]] std::int64_t readTimeStampCounter();

/// The name that a debugger shows; the system keeps its first 15 bytes.
void setCurrentThreadName(const char* name);

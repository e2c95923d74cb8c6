// What the processor can do, and the names of the threads that run on it.
#pragma once

#include <cstdint>

/// False until `detectCpuFeatures` has run, and on processors of other families.
inline bool theCpuHasMmx = false;
inline bool theCpuHasSse2 = false;

void detectCpuFeatures();

/// The cycle count once all earlier instructions are done; nanoseconds on processors of other families.
[[nodiscard]] std::int64_t readTimeStampCounter();

/// The name that a debugger shows; the system keeps its first 15 bytes.
void setCurrentThreadName(const char* name);

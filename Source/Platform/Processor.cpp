#include "Platform/Processor.h"

#include <chrono>

#include <sys/prctl.h>

std::int64_t readTimeStampCounter()
{
#if defined(__x86_64__)
    __builtin_ia32_lfence();
    return static_cast<std::int64_t>(__builtin_ia32_rdtsc());
#else
    return std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

void setCurrentThreadName(const char* name)
{
    prctl(PR_SET_NAME, name);
}

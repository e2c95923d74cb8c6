#include "Platform/Processor.h"

#include <sys/prctl.h>

void detectCpuFeatures()
{
#if defined(__x86_64__) || defined(__i386__)
    theCpuHasMmx = __builtin_cpu_supports("mmx");
    theCpuHasSse2 = __builtin_cpu_supports("sse2");
#endif
}

void setCurrentThreadName(const char* name)
{
    prctl(PR_SET_NAME, name);
}

#include "Platform/Clock.h"

#include <chrono>

namespace {

std::function<std::int64_t()> theClock;

}  // namespace

std::int64_t performanceCounter()
{
    if (theClock)
        return theClock();
    return std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double secondsSince(std::int64_t start)
{
    return static_cast<double>(performanceCounter() - start) / 1e9;
}

void setClock(std::function<std::int64_t()> nanoseconds)
{
    theClock = std::move(nanoseconds);
}

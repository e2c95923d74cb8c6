// What the benchmark process holds in memory, as the system counts it.
#pragma once

#include <fstream>
#include <string>

/// A line of /proc/self/status in bytes: "VmHWM:" the peak of what was resident, "VmRSS:" what is now.
[[nodiscard]] inline double statusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != field) {
    }
    double kibibytes = 0;
    status >> kibibytes;
    return kibibytes * 1024;
}

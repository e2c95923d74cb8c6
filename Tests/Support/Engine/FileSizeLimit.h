// A disk that fills up, for tests of failed writes.
#pragma once

#include <csignal>

#include <sys/resource.h>

/// While it lives, no file of this process or its children can grow beyond `bytes`.
class eFileSizeLimit {
public:
    explicit eFileSizeLimit(rlim_t bytes) : m_previousHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        const rlimit limit{bytes, m_previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~eFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    eFileSizeLimit(const eFileSizeLimit&) = delete;
    eFileSizeLimit& operator=(const eFileSizeLimit&) = delete;

private:
    void (*m_previousHandler)(int);
    rlimit m_previous{};
};

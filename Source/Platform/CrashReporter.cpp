#include "Platform/CrashReporter.h"

#include "Platform/Paths.h"

#include <array>
#include <csignal>
#include <span>
#include <string>
#include <string_view>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct eFatalSignal {
    int number;
    std::string_view name;
    struct sigaction previous;
};

std::array<eFatalSignal, 5> theFatalSignals{{
    {SIGSEGV, "SIGSEGV", {}},
    {SIGBUS, "SIGBUS", {}},
    {SIGFPE, "SIGFPE", {}},
    {SIGILL, "SIGILL", {}},
    {SIGABRT, "SIGABRT", {}},
}};

// The handler may neither allocate nor lock, so all that it needs is made ready beforehand.
struct eReportTexts {
    std::string heading;
    std::string folder;
    std::string file;
};
const eReportTexts* theTexts = nullptr;  // never freed: a crash may come while the process exits

constexpr std::size_t kMostFrames = 64;
constexpr std::size_t kHandlerStackSize = 128 * 1024;

void writeReport(int file, std::string_view signalName, std::span<void*> frames)
{
    for (const std::string_view text : {std::string_view(theTexts->heading), signalName, std::string_view("\n")}) {
        if (write(file, text.data(), text.size()) < 0)
            return;
    }
    backtrace_symbols_fd(frames.data(), static_cast<int>(frames.size()), file);
}

void report(std::string_view signalName)
{
    std::array<void*, kMostFrames> addresses{};
    const std::span frames(addresses.data(), static_cast<std::size_t>(backtrace(addresses.data(), kMostFrames)));
    writeReport(STDERR_FILENO, signalName, frames);

    mkdir(theTexts->folder.c_str(), 0777);
    if (const int file = open(theTexts->file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666); file >= 0) {
        writeReport(file, signalName, frames);
        close(file);
    }
}

void onFatalSignal(int number)
{
    for (const eFatalSignal& signal : theFatalSignals) {
        if (signal.number == number) {
            sigaction(number, &signal.previous, nullptr);
            report(signal.name);
        }
    }
    raise(number);
}

}  // namespace

wxString crashReportPath()
{
    return userPath("crash.log");
}

void installCrashReporter(const wxString& applicationName)
{
    theTexts = new eReportTexts{(applicationName + " crashed with ").utf8_string(), std::string(userPath().fn_str()),
                                std::string(crashReportPath().fn_str())};

    // The first backtrace loads the unwinder, which allocates.
    void* address = nullptr;
    backtrace(&address, 1);

    // After a stack overflow the handler has no room on the ordinary stack.
    static std::array<char, kHandlerStackSize> handlerStack;
    const stack_t stack{.ss_sp = handlerStack.data(), .ss_flags = 0, .ss_size = handlerStack.size()};
    sigaltstack(&stack, nullptr);

    struct sigaction action = {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_ONSTACK;
    for (eFatalSignal& signal : theFatalSignals)
        sigaction(signal.number, &action, &signal.previous);
}

// Runs the monkey on a copy of the demo project. Usage: Monkey SEED SECONDS

#include "Application/MyApp.h"
#include "Engine/Base/Text.h"
#include "Monkey/Monkey.h"
#include "Platform/Paths.h"
#include "Support/Logs/SimulatedLog.h"
#include "Support/Sandbox.h"

#include <csignal>
#include <filesystem>
#include <optional>
#include <typeinfo>
#include <variant>

#include <dlfcn.h>
#include <unistd.h>

#if defined(__has_feature) && __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>

/// The toolkit rethrows an exception that escapes an event handler far from where it was thrown, so those that only a
/// fault throws print their stack on the way.
extern "C" [[noreturn]] void __cxa_throw(void* thrown, std::type_info* type, void (*destroy)(void*))
{
    static const auto next = reinterpret_cast<decltype(&__cxa_throw)>(dlsym(RTLD_NEXT, "__cxa_throw"));
    for (const std::type_info* fault :
         {&typeid(std::out_of_range), &typeid(std::length_error), &typeid(std::bad_optional_access),
          &typeid(std::bad_variant_access), &typeid(std::bad_function_call), &typeid(std::logic_error)}) {
        if (*type == *fault) {
            std::fprintf(stderr, "Thrown %s:\n", type->name());
            __sanitizer_print_stack_trace();
        }
    }
    __asan_handle_no_return();
    next(thrown, type, destroy);
    std::abort();
}
#endif

namespace {

constexpr uid_t kNobody = 65534;

void stopOnAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                     const wxString& message)
{
    std::fprintf(stderr, "Toolkit assertion at %s:%d in %s: %s %s\n", toUtf8(file).c_str(), line,
                 toUtf8(function).c_str(), toUtf8(condition).c_str(), toUtf8(message).c_str());
    std::abort();
}

/// What the file dialogs have to offer besides the demo's own files.
void layOutFiles()
{
    std::filesystem::copy(toUtf8(dataPath("Demo")), toUtf8(sandbox().path("Demo")));
    writeSimulatedLog(sandbox().path("rally.vdxlog"), {.type = eProjectType::Rally});
    writeSimulatedLog(sandbox().path("drag.vdxlog"), {.type = eProjectType::Drag});
    sandbox().write("cut.vdxlog", fileContent(sandbox().path("rally.vdxlog")).substr(0, 30'000));
    const wxString video =
        "ffmpeg -nostdin -v error -f lavfi -i testsrc=d=90:s=160x90:r=5 " + sandbox().path("run.mp4");
    if (std::system(toUtf8(video).c_str()) != 0)
        std::exit(EXIT_FAILURE);
}

class eMonkeyApp : public MyApp {
public:
    eMonkeyApp(unsigned seed, int seconds)
        : MyApp({.projectPath = sandbox().path("Demo/Demo.tmproject")}), m_seed(seed), m_seconds(seconds)
    {
    }

    bool OnInit() override
    {
        wxSetAssertHandler(stopOnAssertion);
        MyApp::OnInit();
        m_monkey.emplace(m_seed, m_seconds, sandbox().path());
        return true;
    }

private:
    unsigned m_seed;
    int m_seconds;
    std::optional<eMonkey> m_monkey;
};

}  // namespace

int main(int argc, char** argv)
{
    // It types into path fields too, so it must not be able to write everywhere.
    if (argc != 3 || (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)))
        return EXIT_FAILURE;
    std::signal(SIGALRM, [](int) { std::abort(); });  // a hang ends like a crash, with its stack

    const eSandbox files;
    layOutFiles();
    wxApp::SetInstance(new eMonkeyApp(std::stoul(argv[1]), std::stoi(argv[2])));
    argc = 1;
    wxEntry(argc, argv);
    std::fputs("The program ended by itself.\n", stderr);
    return EXIT_FAILURE;
}

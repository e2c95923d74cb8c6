#include "Support/Engine/Program.h"

#include "Engine/Base/AppInfo.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Base/Text.h"
#include "Platform/Paths.h"
#include "Support/Sandbox.h"

#include <chrono>
#include <csignal>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/utils.h>

namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 40s;
constexpr auto kPollInterval = 20ms;
constexpr auto kRetryInterval = 4s;  // sooner, and the keys may reach the window that follows
constexpr int kRightButton = 3;
constexpr int kSignalExitBase = 128;
constexpr int kShortestFill = 12;  // pixels in a row
constexpr std::size_t kTraceShown = 3000;

/// At the end of a program of the sanitizer build the leak checker stops its threads with a tracer of its own, which
/// now and then crashes on a toolkit thread that is just ending: then no leak was looked for, and the program itself
/// did not fail. A leak found or a sanitizer's report still fails it.
bool endedInTheLeakTracersCrash(const std::string& trace)
{
    const auto has = [&](const char* text) { return trace.find(text) != std::string::npos; };
    return has("Tracer caught signal") && has("LeakSanitizer has encountered a fatal error") &&
           !has("ERROR: LeakSanitizer: detected") && !has("ERROR: AddressSanitizer") && !has("runtime error:");
}

std::string outputOf(const std::string& command)
{
    std::string output;
    std::FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    char block[65536];
    while (const std::size_t count = std::fread(block, 1, sizeof block, pipe))
        output.append(block, count);
    pclose(pipe);
    return output;
}

std::string xdotool(const std::string& arguments)
{
    return std::string(trimmedBytes(outputOf("xdotool " + arguments)));
}

std::string activeWindow()
{
    return xdotool("getactivewindow");
}

bool isActiveWindow(const std::string& title, const std::string& type)
{
    const std::string window = activeWindow();
    return !window.empty() && xdotool("getwindowname " + window) == title &&
           outputOf("xprop _NET_WM_WINDOW_TYPE -id " + window).find(type) != std::string::npos;
}

/// A path in the sandbox as typed from the home folder inside it. Tests side by side have sandboxes whose absolute
/// paths begin alike, and the list of completions that the file dialog opens for that beginning can swallow keys.
wxString pathFromHome(const wxString& path)
{
    wxString root = sandbox().path();
    if (!root.EndsWith("/"))
        root += "/";
    wxString rest;
    return path.StartsWith(root, &rest) ? "~/../" + rest : path;
}

bool isMenuOpen()
{
    return outputOf("xdotool search --onlyvisible --class tracemill | xargs -r -n 1 xprop _NET_WM_WINDOW_TYPE -id")
               .find("MENU") != std::string::npos;
}

eScreenRect wholeScreen()
{
    eScreenRect screen;
    std::istringstream(xdotool("getdisplaygeometry")) >> screen.width >> screen.height;
    return screen;
}

}  // namespace

namespace {

bool theLeakCheck = true;

/// Turns the check on again after each test.
class eLeakCheckReset : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& /*test*/) override { theLeakCheck = true; }
};

[[maybe_unused]] const bool theResetIsInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new eLeakCheckReset);
    return true;
}();

}  // namespace

void eProgram::checkLeaksAtExit(bool check)
{
    theLeakCheck = check;
}

eProgram::eProgram(const std::vector<wxString>& arguments, const wxString& folder)
    : m_tracePath(sandbox().path("trace.txt"))
{
    // The font library and GTK's file dialog keep their caches to the end; the quick unwinder stops in GLib. So do
    // the video library, its plugins and the message bus that they talk to.
    const wxString knownLeaks = sandbox().write("leaks.txt", "leak:libfontconfig\nleak:libgio\nleak:g_malloc\n"
                                                             "leak:g_realloc\nleak:libvlc\nleak:/vlc/plugins/\n"
                                                             "leak:libdbus\nleak:libplacebo\n");
    std::vector<std::string> words{"env",
                                   "LSAN_OPTIONS=suppressions=" + toUtf8(knownLeaks),
                                   "ASAN_OPTIONS=detect_leaks=" + std::string(theLeakCheck ? "1" : "0"),
                                   "TRACEMILL_TRACE=1",
                                   "TRACEMILL_QUICK_START=1",
                                   toUtf8(joinPath(folder.empty() ? builtProgramFolder() : folder, "tracemill"))};
    for (const wxString& argument : arguments)
        words.push_back(toUtf8(argument));
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, toUtf8(sandbox().path()).c_str());
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, toUtf8(m_tracePath).c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    const int error = posix_spawnp(&m_process, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        fail("The program could not be started.");
}

eProgram::~eProgram()
{
    if (hasExited())
        return;
    sendSignal(SIGKILL);
    waitpid(m_process, nullptr, 0);
}

void eProgram::waitUntil(const std::string& what, const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (true) {
        const bool exited = hasExited();
        if (condition())
            return;
        if (exited)
            fail("The program ended with code " + std::to_string(m_exitCode) + " while we waited for " + what);
        if (std::chrono::steady_clock::now() > end)
            fail("Waited in vain for " + what);
        std::this_thread::sleep_for(kPollInterval);
    }
}

void eProgram::waitForFrame(const std::string& title)
{
    waitUntil("the frame " + title, [&] { return isActiveWindow(title, "NORMAL"); });
}

void eProgram::waitForDialog(const std::string& title)
{
    waitUntil("the dialog " + title, [&] { return isActiveWindow(title, "DIALOG"); });
}

void eProgram::waitForTrace(const std::string& text)
{
    waitUntil("the trace " + text, [&] { return trace().find(text, m_traceSeen) != std::string::npos; });
    m_traceSeen = trace().find(text, m_traceSeen) + text.size();
}

void eProgram::answer(const std::string& text, const std::string& keys)
{
    answerBox(theAppCaption, text, keys);
}

void eProgram::acknowledgeWarning(const std::string& text)
{
    answerBox(kWarningCaption, text, "Return");
}

void eProgram::answerBox(const std::string& caption, const std::string& text, const std::string& keys)
{
    waitForTrace("Message: " + text);
    waitForDialog(caption);
    const std::string box = activeWindow();
    press(keys);
    waitUntil("the message box to close", [&] { return hasExited() || activeWindow() != box; });
}

void eProgram::chooseFile(const std::string& title, const wxString& path)
{
    waitForDialog(title);
    press("ctrl+l ctrl+a");
    type(pathFromHome(path));
    pressUntilClosed("Return");
}

void eProgram::chooseAllFiles(const std::string& title)
{
    waitForDialog(title);
    pressUntilClosed("ctrl+a alt+o");
}

/// A file dialog ignores keys until it has read the folder, and does not tell when that is.
void eProgram::pressUntilClosed(const std::string& keys)
{
    const std::string dialog = activeWindow();
    auto nextTry = std::chrono::steady_clock::now();
    waitUntil("the file dialog to close", [&] {
        if (activeWindow() != dialog)
            return true;
        if (std::chrono::steady_clock::now() >= nextTry) {
            press(keys);
            nextTry = std::chrono::steady_clock::now() + kRetryInterval;
        }
        return false;
    });
}

void eProgram::press(const std::string& keys)
{
    xdotool("key " + keys);
}

void eProgram::pressWhileHolding(const std::string& held, const std::string& keys)
{
    xdotool("keydown " + held + " key " + keys + " keyup " + held);
}

void eProgram::type(const wxString& text)
{
    wxString quoted = text;
    quoted.Replace("'", "'\\''");
    xdotool("type -- '" + toUtf8(quoted) + "'");
}

void eProgram::click(int x, int y, int button)
{
    xdotool(toUtf8(wxString::Format("mousemove %d %d click %d", x, y, button)));
}

void eProgram::drag(int fromX, int fromY, int toX, int toY)
{
    // In steps, so that the toolkit sees the mouse move with the button held.
    constexpr int kSteps = 4;
    std::string moves = wxString::Format("mousemove %d %d mousedown 1", fromX, fromY).ToStdString();
    for (int step = 1; step <= kSteps; ++step) {
        moves += wxString::Format(" sleep 0.05 mousemove %d %d", fromX + (toX - fromX) * step / kSteps,
                                  fromY + (toY - fromY) * step / kSteps);
    }
    xdotool(moves + " sleep 0.05 mouseup 1");
}

void eProgram::chooseFromContextMenu(int x, int y, const std::string& keys)
{
    click(x, y, kRightButton);
    pressInMenu(keys);
}

void eProgram::chooseFromMenu(const std::string& opener, const std::string& keys)
{
    press(opener);
    pressInMenu(keys);
}

void eProgram::pressInMenu(const std::string& keys)
{
    waitUntil("a menu", isMenuOpen);
    press(keys);
    waitUntil("the menu to close", [] { return !isMenuOpen(); });
}

void eProgram::resizeActiveWindow(int width, int height)
{
    // Unmaximised, the toolkit may still bring the frame back to the size it had before, after any size asked for:
    // the size is asked for once the window manager has unmaximised it, and again while it does not hold.
    const std::string window = activeWindow();
    outputOf("wmctrl -i -r " + window + " -b remove,maximized_vert,maximized_horz");
    waitUntil("the frame to be unmaximised", [&] {
        return outputOf("xprop -id " + window + " _NET_WM_STATE").find("MAXIMIZED") == std::string::npos;
    });
    const auto ask = [&] {
        xdotool("windowmove " + window + " 0 0 windowsize " + window + " " + std::to_string(width) + " " +
                std::to_string(height));
    };
    constexpr int kPollsBetweenRequests = 25;
    constexpr int kPollsHeld = 12;
    int polls = 0;
    int held = 0;
    ask();
    waitUntil("the new size", [&] {
        if (activeWindowRect().width == width)
            return ++held >= kPollsHeld;
        held = 0;
        if (++polls % kPollsBetweenRequests == 0)
            ask();
        return false;
    });
}

eScreenRect eProgram::activeWindowRect()
{
    eScreenRect rect;
    std::istringstream(outputOf("xwininfo -id " + activeWindow() + " | awk '/Absolute|Width|Height/ {print $NF}'")) >>
        rect.left >> rect.top >> rect.width >> rect.height;
    return rect;
}

std::vector<eRgb> eProgram::pixelsOf(const eScreenRect& area)
{
    const std::string bytes = outputOf(toUtf8(wxString::Format(
        "import -silent -window root -crop %dx%d+%d+%d -depth 8 rgb:-", area.width, area.height, area.left, area.top)));
    const auto* byte = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::vector<eRgb> pixels(bytes.size() / 3);
    for (eRgb& pixel : pixels) {
        pixel = {byte[0], byte[1], byte[2]};
        byte += 3;
    }
    return pixels;
}

eScreenRect eProgram::findColour(eRgb colour, const eScreenRect& within)
{
    const eScreenRect area = within.isEmpty() ? wholeScreen() : within;
    const std::vector<eRgb> pixels = pixelsOf(area);
    const eRgb* pixel = pixels.data();
    const int rows = static_cast<int>(pixels.size()) / area.width;

    int left = area.width, right = 0, top = rows, bottom = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0, run = 0; x < area.width; ++x, ++pixel) {
            run = *pixel == colour ? run + 1 : 0;
            if (run < kShortestFill)
                continue;
            left = std::min(left, x + 1 - run);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = y + 1;
        }
    }
    return right == 0 ? eScreenRect() : eScreenRect{area.left + left, area.top + top, right - left, bottom - top};
}

eScreenRect eProgram::waitForColour(eRgb colour, const std::function<bool(eScreenRect)>& isPlaced)
{
    eScreenRect place;
    waitUntil("a colour in its place", [&] {
        place = findColour(colour);
        return !place.isEmpty() && (!isPlaced || isPlaced(place));
    });
    return place;
}

void eProgram::saveScreenshot(const std::string& name)
{
    if (wxString folder; wxGetEnv("TRACEMILL_SCREENSHOTS", &folder) && ensureFolder(folder))
        outputOf("import -silent -window root '" + toUtf8(folder) + "/" + name + ".png'");
}

int eProgram::waitForExit()
{
    waitUntil("the program to end", [this] { return hasExited(); });
    return m_exitCode;
}

void eProgram::quit()
{
    waitForFrame();
    press("alt+x");
    answer("Are you sure to exit the application?", "alt+y");
    if (waitForExit() != 0)
        fail("The program ended with code " + std::to_string(m_exitCode));
}

void eProgram::sendSignal(int signal) const
{
    kill(m_process, signal);
}

std::string eProgram::trace() const
{
    return fileContent(m_tracePath);
}

bool eProgram::hasExited()
{
    if (int status = 0; m_exitCode < 0 && waitpid(m_process, &status, WNOHANG) == m_process) {
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : kSignalExitBase + WTERMSIG(status);
        if (m_exitCode != 0 && endedInTheLeakTracersCrash(trace()))
            m_exitCode = 0;
    }
    return m_exitCode >= 0;
}

void eProgram::fail(const std::string& problem) const
{
    saveScreenshot("failure");
    const std::string text = trace();
    throw std::runtime_error(problem + "\nThe trace ends:\n" +
                             text.substr(text.size() - std::min(text.size(), kTraceShown)));
}

// Runs the real program on the test's display, in the sandbox's home, and uses it as a person would.
#pragma once

#include "Engine/Base/AppInfo.h"
#include "Engine/Base/Rgb.h"

#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>
#include <wx/string.h>

inline constexpr eRgb kActiveCaptionColour{0, 122, 204};

struct eScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] bool isEmpty() const { return width == 0; }
    bool operator==(const eScreenRect&) const = default;
};

/// Nothing here sleeps for a fixed time. A wait that lasts too long, or outlasts the program, throws, which fails the
/// test with the program's trace.
class eProgram {
public:
    /// Starts in the sandbox's folder, without the wait for the splash screen. `folder` holds a copy of the program
    /// that is to run in place of the built one.
    explicit eProgram(const std::vector<wxString>& arguments = {}, const wxString& folder = {});

    /// Kills a program that still runs.
    ~eProgram();

    /// For the programs started from now on in this test: whether the sanitizer build checks for leaks as it ends.
    /// The video library unloads its plugins when it is released, so that a program that has played a video can name
    /// none of the blocks they keep to the end. The next test starts with the check on.
    static void checkLeaksAtExit(bool check);

    eProgram(const eProgram&) = delete;
    eProgram& operator=(const eProgram&) = delete;

    void waitUntil(const std::string& what, const std::function<bool()>& condition);

    // Until that window has the keyboard.
    void waitForFrame(const std::string& title = theAppCaption);
    void waitForDialog(const std::string& title);

    /// Until the trace holds the text after what the last such wait found.
    void waitForTrace(const std::string& text);

    /// Waits for a message box whose text begins so, and answers it.
    void answer(const std::string& text, const std::string& keys = "Return");

    /// The same for a warning, whose box has a caption of its own, with its one button.
    void acknowledgeWarning(const std::string& text);

    /// Waits for a file dialog, and enters the path.
    void chooseFile(const std::string& title, const wxString& path);

    /// The same, choosing all that the dialog lists.
    void chooseAllFiles(const std::string& title);

    /// xdotool's key names, such as "ctrl+o Down Return".
    static void press(const std::string& keys);
    static void pressWhileHolding(const std::string& held, const std::string& keys);
    static void type(const wxString& text);
    static void click(int x, int y, int button = 1);
    static void drag(int fromX, int fromY, int toX, int toY);

    /// Right-clicks, and sends the keys to the menu that opens.
    void chooseFromContextMenu(int x, int y, const std::string& keys);

    /// Opens a menu with its keys, such as "alt+t", and sends the others to it.
    void chooseFromMenu(const std::string& opener, const std::string& keys);

    /// Waits for a menu that is opening, and sends it the keys.
    void pressInMenu(const std::string& keys);

    /// Takes the window that has the keyboard out of its maximised state and gives it that size.
    void resizeActiveWindow(int width, int height);

    /// Of the window that has the keyboard, without its border.
    [[nodiscard]] static eScreenRect activeWindowRect();

    /// A part of the screen, row by row.
    [[nodiscard]] static std::vector<eRgb> pixelsOf(const eScreenRect& area);

    /// The bounds of what is filled with exactly that colour in a part of the screen, or in all of it. Thin lines and
    /// letters do not count.
    [[nodiscard]] static eScreenRect findColour(eRgb colour, const eScreenRect& within = {});

    /// Until the colour is on the screen, in a place that passes the test; gives that place.
    eScreenRect waitForColour(eRgb colour, const std::function<bool(eScreenRect)>& isPlaced = {});

    /// As `name`.png in the folder that TRACEMILL_SCREENSHOTS names; does nothing without that variable.
    static void saveScreenshot(const std::string& name);

    /// The exit code, or 128 plus the signal that ended it.
    [[nodiscard]] int waitForExit();

    /// Exits through the menu's shortcut, which saves the settings and the project. Throws unless it ends with code 0.
    void quit();

    void sendSignal(int signal) const;
    [[nodiscard]] std::string trace() const;

private:
    void answerBox(const std::string& caption, const std::string& text, const std::string& keys);
    void pressUntilClosed(const std::string& keys);
    [[nodiscard]] bool hasExited();
    [[noreturn]] void fail(const std::string& problem) const;

    wxString m_tracePath;
    std::size_t m_traceSeen = 0;
    pid_t m_process = 0;
    int m_exitCode = -1;
};

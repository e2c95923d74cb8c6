// The application object: everything between the command line and the first window. `MyApp` is the program's one
// application class, whatever the toolkit's examples name theirs.
#pragma once

#include "Application/CommandLine.h"
#include "UI/Messages/GuiNotifier.h"
#include "UI/Theme/ListKeyGuard.h"

#include <memory>
#include <optional>

#include <wx/app.h>
#include <wx/intl.h>

class MyApp : public wxApp {
public:
    explicit MyApp(eCommandLine commandLine) : m_commandLine(std::move(commandLine)) {}

    bool OnInit() override;
    int OnRun() override;
    bool ProcessIdle() override;
    int OnExit() override;

    // An exception that nobody catches is a crash, and is reported as one.
    bool OnExceptionInMainLoop() override { throw; }
    void OnUnhandledException() override { std::terminate(); }

private:
    void openMainFrame();

    eCommandLine m_commandLine;
    std::unique_ptr<wxLocale> m_locale;
    eGuiNotifier m_notifier;
    std::optional<eListKeyGuard> m_listKeys;
};

// Uses the program at random: commands, real clicks and keys, and any file that a dialog would offer.
#pragma once

#include <cstdio>
#include <random>
#include <vector>

#include <wx/modalhook.h>
#include <wx/timer.h>

struct eFileRequest;

/// Starts at once on the main frame, and prints each action, so that the last lines explain a crash.
class eMonkey : private wxTimer, private wxModalDialogHook {
public:
    /// Every file that it opens or saves lies in `folder`.
    eMonkey(unsigned seed, int seconds, const wxString& folder);
    ~eMonkey() override;

private:
    void Notify() override;
    int Enter(wxDialog* dialog) override;

    void act();
    void finish();
    void runCommand();
    void handleLogs();
    void removeLog();
    void openPane();
    void click();
    void drag();
    void useContextMenu();
    void pressKeys();
    void typeValue();
    void answerDialog();
    void resizeFrame();
    std::vector<wxString> chooseFiles(const eFileRequest& request);

    /// The xdotool command that puts the pointer somewhere in `window`.
    wxString pointAt(const wxWindow& window);
    wxWindow& anyWindow();
    void xdotool(const wxString& commands);
    int below(int limit) { return static_cast<int>(m_random() % static_cast<unsigned>(std::max(limit, 1))); }

    template <typename Items>
    auto anyOf(const Items& items)
    {
        return items[below(static_cast<int>(std::size(items)))];
    }

    std::mt19937 m_random;
    wxString m_folder;
    std::int64_t m_start;
    int m_seconds;
    int m_actions = 0;
    const wxWindow* m_dialog = nullptr;  ///< the modal dialog in front, if any
    int m_actionsInDialog = 0;
    wxString m_busyFile;  ///< exists while xdotool is at work
    std::FILE* m_input;   ///< a shell; forking this process for each action would be slow under the sanitizers
};

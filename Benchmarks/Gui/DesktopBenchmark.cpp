// One desktop with every kind of pane on the one-hour log, as the heartbeat finds it: idle, and during playback.
#include "Application/PaneKinds.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Graph/Playback.h"
#include "Engine/Laps/LapDetector.h"
#include "Engine/Laps/LogOrder.h"
#include "Engine/Store/LogStore.h"
#include "Support/Logs/HourLog.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Panes/ChildrenManager.h"
#include "UI/Panes/ContainerWindow.h"
#include "UI/Panes/Heartbeat.h"
#include "UI/Panes/PaneFactory.h"
#include "UI/Panes/TabWindow.h"
#include "UI/Theme/WindowTools.h"
#include "Yardstick.h"

#include <wx/evtloop.h>
#include <wx/frame.h>

namespace {

constexpr int kBeats = 200;

class eEveryPane {
public:
    eEveryPane()
    {
        registerPaneKinds();
        theLogMap.loadProjectDef();
        loadHourLog();
        theLapDetector.detectLaps();

        setMainWindow(m_frame);
        m_desktops->desktopTabs().addNewTab();
        m_frame->SetClientSize(1900, 1000);
        m_frame->Show();
        for (const ePaneKind& kind : paneKinds()) {
            if (!theChildrenManager.firstPane())
                m_desktops->addNewPaneAtEnd(kind.type);
            else
                m_desktops->addNewPane(theChildrenManager.livePanes().size() % 2 ? wxRIGHT : wxBOTTOM, kind.type);
            pump();
        }
        if (theGraphLogWindow)
            theGraphLogWindow->setCursorPosition(theLogStore.visibleTickCount / 3);
        for (int settle = 0; settle < 20; ++settle)
            beat();
    }

    ~eEveryPane()
    {
        setPlaybackRunning(false);
        theChildrenManager.shutdown();
        pump();
        delete m_frame;
        clearLapModel();
    }

    eEveryPane(const eEveryPane&) = delete;
    eEveryPane& operator=(const eEveryPane&) = delete;

    /// One cycle of the heartbeat, and whatever painting it leads to.
    void beat()
    {
        theChildrenManager.onTimer();
        pump();
        m_frame->Update();
    }

    void play()
    {
        if (theGraphLogWindow && !theLogStore.playing)
            theGraphLogWindow->togglePlayback();
    }

    [[nodiscard]] static std::size_t paneCount() { return theChildrenManager.livePanes().size(); }

private:
    /// What the event loop runs, as in the program: the toolkit's idle processing only where something woke it.
    static void pump()
    {
        constexpr int kMostEvents = 1000;
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        for (int i = 0; i < kMostEvents && loop->Pending(); ++i)
            loop->Dispatch();
    }

    wxGUIEventLoop m_loop;
    wxEventLoopActivator m_activeLoop{&m_loop};
    wxFrame* m_frame = new wxFrame(nullptr, wxID_ANY, "Desktop");
    eContainerWindow* m_desktops = new eContainerWindow(m_frame);
};

/// What a beat costs when nothing has changed, against a beat of playback, which moves the cursor through every pane,
/// and the beat that follows its stop. The counters are shares of the heartbeat's period: "idleOfHeartbeat" that of
/// the idle beat, which is the share of a core that the idle program spends on it, and "playbackOfHeartbeat" that of
/// the playback beat, which must stay well below 1 for playback to keep up.
void desktopIdleBeatAgainstPlaybackBeat(benchmark::State& state)
{
    eEveryPane desktop;
    if (desktop.paneCount() != paneKinds().size()) {
        state.SkipWithError("not every kind of pane is on the desktop");
        return;
    }
    const int start = theLogStore.cursorTick;
    double idleSeconds = 0;
    double playbackSeconds = 0;
    measureAgainst(
        state, [&] { idleSeconds += secondsFor([&] { desktop.beat(); }); },
        [&] {
            desktop.play();
            playbackSeconds += secondsFor([&] { desktop.beat(); });
            setPlaybackRunning(false);
            desktop.beat();
        });
    const double period = eHeartbeat::kPeriodMs / 1000.0;
    state.counters["idleOfHeartbeat"] = idleSeconds / kBeats / period;
    state.counters["playbackOfHeartbeat"] = playbackSeconds / kBeats / period;
    if (theLogStore.cursorTick <= start)
        state.SkipWithError("playback did not move the cursor");
}

}  // namespace

BENCHMARK(desktopIdleBeatAgainstPlaybackBeat)->Iterations(kBeats)->Unit(benchmark::kMillisecond);

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Notifier.h"
#include "Support/Sandbox.h"

#include <gmock/gmock.h>
#include <wx/utils.h>

using testing::ElementsAre;

TEST(Trace, GoesToTheFileWhileOneIsOpenAndElseToStandardErrorOnRequest)
{
    testing::internal::CaptureStderr();
    wxUnsetEnv("TRACEMILL_TRACE");
    debugTrace("unasked\n");
    wxSetEnv("TRACEMILL_TRACE", "0");
    debugTrace("declined\n");
    wxSetEnv("TRACEMILL_TRACE", "1");
    debugTrace("x=%i\n", 5);
    openTraceFile(sandbox().path("trace.txt"));
    debugTrace("100%\n");
    debugTraceA2W("%s\n", wxString("both"));
    showWarning("File '%s'", "a.bin");
    openTraceFile({});
    wxUnsetEnv("TRACEMILL_TRACE");

    EXPECT_EQ(testing::internal::GetCapturedStderr(), "x=5\nboth\n");
    EXPECT_EQ(fileContent(sandbox().path("trace.txt")), "100%\nboth\nWARNING: File 'a.bin'");
    EXPECT_THAT(sandbox().user.warnings, ElementsAre("File 'a.bin'"));
}

TEST(NotifierDeathTest, AFatalErrorEndsTheProcessWithAFailure)
{
    setNotifier(nullptr);
    EXPECT_EXIT(showFatalError("abc"), testing::ExitedWithCode(1),
                "FATAL ERROR\nabc\n\nDownload latest software from ");
}

TEST(Notifier, GatheredErrorsAreToldOnceAboveTheNextQuestionOrTogetherAtTheEnd)
{
    std::vector<std::string>& boxes = sandbox().user.messages;
    {
        const eGatheredErrors outer;
        showError("A failed.");
        {
            const eGatheredErrors inner;
            showError("B failed.");
            showError("A failed.");
        }
        EXPECT_THAT(boxes, ElementsAre());
        showWarning("Kept aside.");
        EXPECT_EQ(showMessageBox("Go on?", wxYES_NO), wxNO);
        showError("C failed.");
        showErrorNow("Elsewhere?");
        showError("D failed.");
        showError("E failed.");
    }
    showError("F failed.");
    EXPECT_THAT(boxes, ElementsAre("A failed.\nB failed.\n\nGo on?", "C failed.\n\nElsewhere?", "D failed.\nE failed.",
                                   "F failed."));
    EXPECT_THAT(sandbox().user.warnings, ElementsAre("Kept aside."));
}

TEST(Broadcast, AListenerMayEndAnotherDuringASend)
{
    eBroadcast broadcast;
    std::string calls;
    eSubscription second;
    const eSubscription first = broadcast.subscribe([&](eChange) {
        calls += '1';
        second.reset();
    });
    second = broadcast.subscribe([&](eChange) { calls += '2'; });
    const eSubscription third = broadcast.subscribe([&](eChange) { calls += '3'; });

    broadcast.send(eChange::Laps);
    EXPECT_EQ(calls, "13");
}

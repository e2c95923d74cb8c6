#include "UI/Files/FileDialogs.h"

#include "Support/Gui/Windows.h"
#include "Support/Sandbox.h"

namespace {

constexpr const char* kWildcard = "Text (*.csv)|*.csv; *.txt|Video|*.MP4|All files|*.*";

wxString saveAs(const char* typed, int filterIndex)
{
    setFileChooser([&](eFileRequest& request) {
        request.filterIndex = filterIndex;
        return std::vector{sandbox().path(typed)};
    });
    return wxFileName(askSavePath({.wildcard = kWildcard})).GetFullName();
}

}  // namespace

TEST(FileDialogs, MatchPatternsInAnyCaseAndWithoutBlanks)
{
    EXPECT_EQ(nativeWildcard(kWildcard),
              "Text (*.csv)|*.csv;*.[cC][sS][vV];*.[tT][xX][tT]|Video|*.mp4;*.[mM][pP]4|All files|*");
}

TEST(FileDialogs, CompleteASavedName)
{
    const std::tuple<const char*, int, const char*> cases[] = {
        {"run", 0, "run.csv"},     {"run", 1, "run.mp4"},         {"run", 2, "run"},
        {"run.TXT", 0, "run.TXT"}, {"lap 1.5", 0, "lap 1.5.csv"}, {"run.", 0, "run.csv"}};
    for (const auto& [typed, filterIndex, saved] : cases)
        EXPECT_EQ(saveAs(typed, filterIndex), saved);
}

TEST(FileDialogs, AskBeforeACompletedNameOverwritesAFile)
{
    sandbox().write("run.csv", "precious");
    sandbox().user.answers = {wxNO, wxYES};
    EXPECT_EQ(saveAs("run", 0), "");
    EXPECT_EQ(saveAs("run", 0), "run.csv");
}

TEST(FileDialogs, ReturnWhatWasTypedIntoTheRealDialog)
{
    onNextDialog([](wxDialog&) {
        xdotool("search --sync --onlyvisible --name 'Save it' windowactivate --sync >/dev/null");
        pressKeys("ctrl+a");
        typeText("stint");
        pressKeys("Return");
    });
    EXPECT_EQ(askSavePath({.title = "Save it", .folder = sandbox().path(), .name = "x", .wildcard = kWildcard}),
              sandbox().path("stint.csv"));
}

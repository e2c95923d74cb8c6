#include "Engine/Base/Files.h"
#include "Platform/Paths.h"
#include "Support/Engine/FailingPlace.h"
#include "Support/Engine/RunProgram.h"
#include "Support/Sandbox.h"

#include <gmock/gmock.h>
#include <wx/filefn.h>
#include <wx/utils.h>

namespace {

TEST(CompressionOption, RunsWithoutADisplayAndInPlaceOfEverythingElse)
{
    // Without its input the test runs on nothing: it says so, leaves empty results and succeeds.
    const eProgramResult withoutInput = runTracemill({"-c"});
    EXPECT_EQ(withoutInput.exitCode, 0);
    EXPECT_THAT(withoutInput.errors, testing::HasSubstr("lzftestraw' could not be opened"));
    EXPECT_TRUE(wxFileExists(userPath("lzftest_lzf")));
    EXPECT_EQ(fileContent(userPath("lzftest_d")), "");
    EXPECT_FALSE(wxFileExists(userPath("lzftest_lzuf_pk")));

    std::string input;
    for (int i = 0; i < 2000; ++i)
        input += "frame " + std::to_string(i % 37);
    ensureFolder(userPath());
    ASSERT_TRUE(tryWriteWholeFile(userPath("lzftestraw"), asBytes(input)));

    const eProgramResult result = runTracemill({"-csv-export", "missing.xml", "-c"});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.output, "");
    EXPECT_LT(fileContent(userPath("lzftest_lzf")).size(), input.size() / 2);
    EXPECT_TRUE(fileContent(userPath("lzftest_d")) == input);
}

TEST(CompressionOption, AResultOrTraceThatCannotBeWrittenIsToldAndFailsTheRun)
{
    if (!eFailingPlace::isPossible(eWriteFailure::FullDisk))
        GTEST_SKIP() << "A full disk needs a mount.";
    // Room for the input and the first trace, which the full disk then cuts.
    eFailingPlace home(eWriteFailure::FullDisk, sandbox().path("full home"), "64k");
    home.plant("lzftestraw", std::string(20'000, 'r'));
    home.breakFor("lzf.txt");
    const wxString ownHome = wxGetenv("HOME");
    wxSetEnv("HOME", home.home());
    const eProgramResult result = runTracemill({"-c"});
    wxSetEnv("HOME", ownHome);

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.errors, testing::HasSubstr("lzf.txt'"));
    EXPECT_THAT(result.errors, testing::HasSubstr("lzftest_lzf' could not be saved."));
}

}  // namespace

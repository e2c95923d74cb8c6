#include "Engine/Base/Files.h"
#include "Platform/Paths.h"
#include "Support/Engine/RunProgram.h"
#include "Support/Sandbox.h"

#include <gmock/gmock.h>
#include <wx/filefn.h>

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

}  // namespace

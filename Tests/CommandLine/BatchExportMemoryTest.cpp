#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
#include "Engine/Export/ExportConfig.h"
#include "Platform/Paths.h"
#include "Support/Engine/RunProgram.h"
#include "Support/Logs/ZorLogWriter.h"
#include "Support/Sandbox.h"

#include <fstream>

#include <gmock/gmock.h>
#include <unistd.h>

namespace {

using testing::HasSubstr;

TEST(BatchExportMemory, ALogThatMemoryCannotHoldFailsAloneAndTheNextIsExported)
{
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer needs more address space than any limit leaves";
#endif
    // A file of zeros is a valid ZOR Lite log, of two days when it is this long; it is sparse.
    const wxString zeros = sandbox().path("zeros.bgc");
    std::ofstream(zeros.utf8_string()).close();
    ASSERT_EQ(truncate(zeros.utf8_string().c_str(), std::int64_t{4} << 30), 0);
    const wxString good = exampleZorLog(eZorFormat::Bgc).save(sandbox().path("good"));
    const wxString config = sandbox().path("export.xml");
    ASSERT_TRUE(writeExportConfig({.frequency = kFrequency10Hz, .allChannels = true}, config));

    // The limit leaves room for the program and a short log, not for the distances of two days.
    const eProgramResult result =
        runProgram({"/bin/sh", "-c", "ulimit -v 500000 && exec \"$@\"", "sh",
                    joinPath(builtProgramFolder(), "tracemill"), "-csv-export", config, zeros, good});
    EXPECT_EQ(result.exitCode, 1) << result.errors;
    EXPECT_THAT(result.errors, HasSubstr("Not enough memory to load '" + toUtf8(zeros) + "'.\n"));
    EXPECT_THAT(result.output, HasSubstr("Failed " + toUtf8(zeros) + "\n"));
    EXPECT_THAT(result.output, HasSubstr("Exported " + toUtf8(replaceExtension(good, "csv")) + "\n"));
    EXPECT_FALSE(wxFileExists(replaceExtension(zeros, "csv")));
}

}  // namespace

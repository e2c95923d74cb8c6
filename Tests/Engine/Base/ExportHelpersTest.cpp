#include "Engine/Base/ByteBlocks.h"
#include "Engine/Base/DateStamp.h"
#include "Engine/Base/OutputFile.h"
#include "Support/Sandbox.h"

namespace {

std::string asC(const eBytes& bytes)
{
    eOutputFile file(sandbox().path("data.h"));
    writeByteArrayAsC(file, "g_data", bytes);
    EXPECT_TRUE(file.commit());
    return fileContent(sandbox().path("data.h"));
}

}  // namespace

TEST(ByteBlocks, AreWrittenAsCInLinesOf32)
{
    EXPECT_EQ(asC({}), "const uint8_t g_data[0] = {\n};\n");
    EXPECT_EQ(asC({1, 2, 255}), "const uint8_t g_data[3] = {\n\t1,2,255\n};\n");
    EXPECT_THAT(asC(eBytes(32, 7)), testing::EndsWith(",7,7\n};\n"));
    EXPECT_THAT(asC(eBytes(33, 7)), testing::EndsWith(",7,7,\n\t7\n};\n"));
}

TEST(DateStamp, PadsItsFields)
{
    const wxDateTime when(5, wxDateTime::Mar, 2024, 9, 7);
    EXPECT_EQ(dateTimeStamp(when), "2024_0305_0907");
    EXPECT_EQ(compactDateTimeStamp(when), "20240305_0907");
}

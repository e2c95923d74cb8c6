#include "Engine/Base/ByteReader.h"
#include "Engine/Base/ByteWriter.h"
#include "Engine/Base/Crc16.h"

#include <gtest/gtest.h>

TEST(Crc16, MatchesThePublishedCheckValues)
{
    EXPECT_EQ(crc16(asBytes("123456789")), 0x4B37);
    EXPECT_EQ(crc16Update(asBytes("123456789"), 0), 0xBB3D);
    EXPECT_EQ(crc16({}), 0xFFFF);
    EXPECT_EQ(crc16Update(asBytes("9"), crc16Update64(0x3132333435363738, 0xFFFF)), 0x4B37);
}

TEST(Crc16, ContinuesFromAnySplit)
{
    const eByteSpan block = asBytes("The quick brown fox \xFF\x80 jumps over the lazy dog");
    for (std::size_t split = 0; split <= block.size(); ++split)
        EXPECT_EQ(crc16Update(block.subspan(split), crc16(block.first(split))), crc16(block)) << split;
}

TEST(ByteReader, ReadsBothByteOrders)
{
    const eBytes bytes{0xFF, 0xFE, 0x1D, 0xC0, 'a', 'b', 0, 'x', 'c', 0};
    eByteReader big(bytes);
    EXPECT_EQ(big.s32(), -123456);
    EXPECT_EQ(big.text(4), "ab");
    EXPECT_EQ(big.terminatedText(), "c");
    EXPECT_TRUE(big.ok());
    EXPECT_EQ(eByteReader(bytes, std::endian::little).u32(), 0xC01DFEFF);

    eBytes written;
    eByteWriter(written).u32(-123456).text("ab", 3).u8('x').terminatedText("c");
    EXPECT_EQ(written, bytes);
}

TEST(ByteReader, AReadPastTheEndFailsForGood)
{
    const eBytes bytes{1, 2, 3};
    eByteReader reader(bytes);
    EXPECT_EQ(reader.u32(), 0u);
    EXPECT_EQ(reader.u8(), 0);
    reader.seek(0);
    EXPECT_FALSE(reader.ok());

    eByteReader unterminated(bytes);
    EXPECT_EQ(unterminated.terminatedText(), "");
    EXPECT_FALSE(unterminated.ok());
    EXPECT_TRUE(eByteReader(bytes).bytes(SIZE_MAX).empty());
}

#include "Engine/Formats/Lzf.h"

#include "Engine/Base/Files.h"
#include "Engine/Formats/CompressionSelfTest.h"
#include "Platform/Paths.h"
#include "Support/Sandbox.h"

#include <cerrno>
#include <numeric>
#include <random>

#include <gmock/gmock.h>

namespace {

eBytes bytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

template <auto compressor>
eBytes compressedBy(eByteSpan input)
{
    eBytes output(2 * input.size());
    output.resize(compressor(input, output));
    return output;
}

eBytes noise(std::size_t size, unsigned alphabet = 256, unsigned seed = 1)
{
    std::minstd_rand random(seed);
    eBytes bytes(size);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(random() % alphabet);
    return bytes;
}

/// Noise of small and large alphabets, runs, and copies from around the edge of the window.
eBytes mixedData(std::size_t size)
{
    std::minstd_rand random(7);
    eBytes data = noise(3000);
    while (data.size() < size) {
        const unsigned alphabets[] = {1, 2, 3, 256};
        for (const std::uint8_t byte : noise(random() % 700, alphabets[random() % 4], random()))
            data.push_back(byte);
        const std::size_t distance = random() % 2 == 0 ? 2040 + random() % 12 : 1 + random() % 40;
        for (std::size_t count = random() % 400; count > 0; --count)
            data.push_back(data[data.size() - distance]);
    }
    data.resize(size);
    return data;
}

eBytes readThroughRing(eByteSpan compressed, std::size_t pieceSize)
{
    eRingDecoderReader reader;
    reader.init(compressed);
    eBytes all;
    eBytes piece(pieceSize);
    for (std::size_t count = pieceSize; count == pieceSize;) {
        count = reader.read(piece);
        std::copy_n(piece.begin(), count, std::back_inserter(all));
    }
    EXPECT_EQ(reader.read(piece), 0u);
    return all;
}

TEST(Lzf, WritesTheDevicesTokens)
{
    eBytes distinct(40);
    std::iota(distinct.begin(), distinct.end(), 100);
    eBytes twoRuns = distinct;
    twoRuns.insert(twoRuns.begin() + 32, 7);
    twoRuns.insert(twoRuns.begin(), 31);

    const std::pair<eBytes, eBytes> cases[] = {
        {bytesOf("abcabcabcabc"), {0x02, 0x61, 0x62, 0x63, 0x50, 0x02}},
        {bytesOf("ab"), {0x01, 0x61, 0x62}},
        {eBytes(10, 'a'), {0x00, 0x61, 0x50, 0x00}},
        {eBytes(30, 'a'), {0x00, 0x61, 0xF0, 0x00}},
        {eBytes(31, 'a'), {0x00, 0x61, 0xF8, 0x00, 0x00}},
        {eBytes(33, 'a'), {0x00, 0x61, 0xF8, 0x02, 0x00}},
        {eBytes(287, 'a'), {0x00, 0x61, 0xF8, 0xFF, 0x00, 0x00, 0x61}},
        {distinct, twoRuns},
    };
    for (const auto& [plain, tokens] : cases) {
        EXPECT_EQ(compressedBy<lzf_compress>(plain), tokens);
        EXPECT_EQ(compressedBy<lzuf_compressOnce>(plain), tokens);
        EXPECT_EQ(readThroughRing(tokens, 5), plain);
    }
}

TEST(Lzf, OnlyTheWholeCompressorReachesTheFullWindow)
{
    for (const std::size_t distance : {2045, 2046, 2048, 2049}) {
        eBytes data = noise(distance);
        for (std::size_t i = 0; i < 200; ++i)
            data.push_back(data[i]);
        EXPECT_EQ(compressedBy<lzf_compress>(data).size() < data.size(), distance <= 2048) << distance;
        EXPECT_EQ(lzuf_compressBlocks(data).size() < data.size(), distance <= 2045) << distance;
    }
}

TEST(Lzf, MixedDataSurvivesEveryCompressorAndDecoder)
{
    const eBytes data = mixedData(1 << 20);
    for (const auto compress :
         {compressedBy<lzf_compress>, compressedBy<lzuf_compressOnce>, lzuf_compressBlocks, lzuf_compressPackets}) {
        const eBytes compressed = compress(data);
        EXPECT_LT(compressed.size(), data.size() * 2 / 3);

        eBytes decoded(data.size());
        EXPECT_EQ(lzf_decode(compressed, decoded), data.size());
        EXPECT_TRUE(decoded == data);
        for (const std::size_t pieceSize : {77, 2048, 100000})
            EXPECT_TRUE(readThroughRing(compressed, pieceSize) == data) << pieceSize;
    }
}

TEST(Lzf, PacketsAreCompressedFrameByFrameUpToTheEnd)
{
    eBytes packets(16 + 8 + 16 + 3);
    std::iota(packets.begin(), packets.end(), 100);
    packets[17] = 0;
    packets[25] = 1;
    packets[41] = 200;  // claims more than there is
    const eBytes compressed = lzuf_compressPackets(packets);
    ASSERT_EQ(compressed.size(), packets.size() + 3);
    EXPECT_EQ((eBytes{compressed[0], compressed[25], compressed[42]}), (eBytes{23, 15, 2}));
}

TEST(Lzf, AChunkThatDoesNotFitLeavesTheStreamIntact)
{
    const eBytes chunk = noise(100);
    eBytes stream(300);
    EXPECT_EQ(lzf_compress(chunk, {}), 0u);
    EXPECT_EQ(lzf_compress(chunk, std::span(stream).first(103)), 0u);
    EXPECT_EQ(stream[103], 0);

    lzufState state;
    ASSERT_GT(lzuf_compressChunk(noise(50, 3), stream, state), 0u);
    lzuf_init(state);
    EXPECT_EQ(lzuf_compressChunk(chunk, std::span(stream).first(60), state), 0u);
    const std::size_t first = lzuf_compressChunk(chunk, stream, state);
    const std::size_t second = lzuf_compressChunk(chunk, std::span(stream).subspan(first), state);
    EXPECT_EQ(second, 3u);

    eBytes window(200);
    EXPECT_EQ(lzf_decode(std::span(stream).first(first), window), 100u);
    EXPECT_EQ(lzf_decodeWindow(std::span(stream).subspan(first, second), window, 100), 100u);
    EXPECT_EQ(eBytes(window.begin() + 100, window.end()), chunk);
}

TEST(Lzf, DecodersRefuseMalformedInput)
{
    const eBytes malformed[] = {{0x02, 'a', 'b'}, {0x00, 'a', 0x20}, {0x00, 'a', 0xF8, 0x00}, {0x00, 'a', 0x20, 0x01}};
    eBytes output(8);
    for (const eBytes& input : malformed) {
        errno = 0;
        EXPECT_EQ(lzf_decode(input, output), 0u);
        EXPECT_EQ(errno, EINVAL);

        errno = 0;
        eLzfRing ring{};
        std::size_t position = 0;
        EXPECT_EQ(ringDecompress(input, position, ring, 0, 100), 0u);
        EXPECT_EQ(errno, EINVAL);
        EXPECT_EQ(position, 0u);
        EXPECT_TRUE(readThroughRing(input, 100).empty());
    }
    EXPECT_EQ(lzf_decode(eBytes{0x00, 'a', 0x48, 0x00}, output), 0u);
    EXPECT_EQ(errno, E2BIG);
}

TEST(CompressionSelfTest, TakesAMissingInputForAnEmptyOneAndLeavesEveryResult)
{
    EXPECT_EQ(compressionSelfTest(), 0);
    EXPECT_THAT(sandbox().user.warnings, testing::ElementsAre(testing::HasSubstr("lzftestraw' could not be opened")));
    for (const char* name : {"lzftest_lzf", "lzftest_d", "lzftest_ud_ch", "lzftest_ud_1"})
        EXPECT_TRUE(tryReadWholeFile(userPath(name)) == eBytes()) << name;

    eBytes input = mixedData(20000);
    input[0] = 0xE3;
    ASSERT_TRUE(ensureFolder(userPath()) && tryWriteWholeFile(userPath("lzftestraw"), input));
    EXPECT_EQ(compressionSelfTest(), 0);
    for (const char* name : {"lzftest_d", "lzftest_ud_ch", "lzftest_ud_pk", "lzftest_ud_1"})
        EXPECT_TRUE(readWholeFile(userPath(name)) == input) << name;
    EXPECT_TRUE(readWholeFile(userPath("lzftest_lzuf_pk")) == lzuf_compressPackets(input));
    EXPECT_NE(fileContent(userPath("lzuf_1.txt")).find("A lzuf_compressChunk: 20000 -> "), std::string::npos);
}

}  // namespace

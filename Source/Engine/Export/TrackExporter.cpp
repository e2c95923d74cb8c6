#include "Engine/Export/TrackExporter.h"

#include "Engine/Base/ByteBlocks.h"
#include "Engine/Base/OutputFile.h"
#include "Engine/Channels/Ticks.h"
#include "Engine/Export/TrackSamples.h"
#include "Engine/Formats/Lzf.h"

#include <algorithm>

namespace {

/// Each row of the table is a number of CAN frames and their first identifier. The two power units share a place.
constexpr const char* kDeclarations = "const uint32_t TLD_FRAME_CNT = 27;\r\n"
                                      "const uint32_t TLD_ID_CNT = 5;\r\n"
                                      "\r\n"
                                      "uint32_t TrackLogDataID[TLD_ID_CNT][2] = {\r\n"
                                      "\t{ 7, 0x600 },\r\n"
                                      "\t{ 8, 0x668 },\r\n"
                                      "\t{ 8, 0x670 },\r\n"
                                      "\t{ 4, 0x400 },\r\n"
                                      "\t{ 8, 0x420 },\r\n"
                                      "};\r\n"
                                      "\r\n"
                                      "const uint8_t TrackLogData[TLD_SAMPLE_CNT][TLD_FRAME_CNT][8] = {\r\n";

std::string sampleText(eByteSpan sample)
{
    std::string text = "\t{\r\n";
    for (std::size_t i = 0; i < sample.size(); ++i) {
        text += i % kCanFrameBytes == 0 ? "\t\t{ " : ", ";
        text += std::to_string(sample[i]);
        if ((i + 1) % kCanFrameBytes == 0)
            text += " },\r\n";
    }
    return text + "\t},\r\n";
}

void writeHeader(eOutputFile& file, eByteSpan samples)
{
    file.write("#ifndef TRACKLOGDATA_H_\r\n#define TRACKLOGDATA_H_\r\n\r\n#include <stdint.h>\r\n\r\n");
    file.write("const uint32_t TLD_SAMPLE_CNT = " + std::to_string(samples.size() / kTrackSampleBytes) + ";\r\n");
    file.write(kDeclarations);
    for (; !samples.empty(); samples = samples.subspan(kTrackSampleBytes))
        file.write(sampleText(samples.first(kTrackSampleBytes)));
    file.write("};\r\n\r\n#endif /* TRACKLOGDATA_H_ */\r\n");
}

eBytes compress(eByteSpan bytes)
{
    constexpr std::size_t kSpareBytes = 1024;
    eBytes compressed(2 * bytes.size() + kSpareBytes);
    compressed.resize(lzf_compress(bytes, compressed));
    return compressed;
}

struct eTrackFile {
    explicit eTrackFile(const wxString& target) : path(target), file(target) {}

    wxString path;
    eOutputFile file;
};

}  // namespace

bool eTrackExporter::exportLog(const wxString& path, const eGraphTab& /*tab*/, int firstTick, int lastTick)
{
    const int firstFrame = firstTick / kTicksPerFrame;
    const int endFrame = (lastTick + kTicksPerFrame - 1) / kTicksPerFrame;
    const eBytes samples = buildTrackSamples(firstFrame, std::max(endFrame - firstFrame, 0));
    const eBytes compressed = compress(samples);

    eTrackFile header(path);
    eTrackFile raw(path + ".bin");
    eTrackFile packed(path + ".cmpr");
    eTrackFile packedHeader(path + "h");
    writeHeader(header.file, samples);
    raw.file.write(samples);
    packed.file.write(compressed);
    writeByteArrayAsC(packedHeader.file, "g_compressedData", compressed, "\r\n");

    // The four belong together. One that has failed already goes first, so that none replaces an earlier export.
    std::array files{&header, &raw, &packed, &packedHeader};
    std::stable_partition(files.begin(), files.end(), [](const eTrackFile* each) { return !each->file.ok(); });
    return std::ranges::all_of(files, [this](eTrackFile* each) { return commit(each->file, each->path); });
}

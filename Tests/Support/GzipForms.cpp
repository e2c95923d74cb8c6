#include "Support/GzipForms.h"

#include <random>
#include <stdexcept>

#include <zlib.h>

eBytes gzipped(eByteSpan data, const eGzipHeader& header, int level)
{
    constexpr int kGzipWindowBits = MAX_WBITS + 16;
    constexpr int kMemoryLevel = 8;
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    std::string name = header.name;
    std::string comment = header.comment;
    eBytes extra = header.extra;
    gz_header fields{};
    fields.name = name.empty() ? Z_NULL : reinterpret_cast<Bytef*>(name.data());
    fields.comment = comment.empty() ? Z_NULL : reinterpret_cast<Bytef*>(comment.data());
    fields.extra = extra.empty() ? Z_NULL : extra.data();
    fields.extra_len = static_cast<uInt>(extra.size());
    fields.hcrc = header.headerCrc ? 1 : 0;
    fields.os = 3;
    deflateSetHeader(&stream, &fields);

    eBytes file(deflateBound(&stream, data.size()) + name.size() + comment.size() + extra.size() + 64);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = file.data();
    stream.avail_out = static_cast<uInt>(file.size());
    const int result = deflate(&stream, Z_FINISH);
    file.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return file;
}

std::vector<eGzipForm> gzipForms(eByteSpan data, unsigned seed)
{
    const auto joined = [](eBytes first, eByteSpan second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    const eBytes whole = gzipped(data);
    std::vector<eGzipForm> forms{
        {"whole", whole},
        {"level 1", gzipped(data, {}, 1)},
        {"level 9", gzipped(data, {}, 9)},
        {"stored", gzipped(data, {}, 0)},
        {"header fields", gzipped(data, {"run.vdxlog", "a comment", eBytes(300, 7), true})},
        // Longer than the first block of the file, in which a reader may look for the header's end.
        {"long name", gzipped(data, {std::string(300'000, 'n')})},
        {"two members", joined(gzipped(data.first(data.size() / 3)), gzipped(data.subspan(data.size() / 3)))},
        {"bytes behind", joined(whole, asBytes("not gzip"))},
    };
    // Another member that breaks off in its header.
    forms.push_back({"broken member behind", joined(whole, std::span(whole).first(6))});

    eBytes reserved = whole;
    reserved[3] |= 0x80;
    forms.push_back({"reserved flag", reserved, false});

    constexpr std::size_t kTrailerSize = 8;
    std::minstd_rand random(seed);
    const auto somewhere = [&](std::size_t end) {
        return std::uniform_int_distribution<std::size_t>(0, end - 1)(random);
    };
    for (const std::size_t cut : {std::size_t{0}, std::size_t{5}, std::size_t{10}, std::size_t{11}, whole.size() - 1,
                                  whole.size() - kTrailerSize, somewhere(whole.size()), somewhere(whole.size()),
                                  somewhere(whole.size()), somewhere(whole.size()), somewhere(whole.size())})
        forms.push_back({"cut at " + std::to_string(cut),
                         eBytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)),
                         cut >= whole.size() - kTrailerSize});

    for (int flip = 0; flip < 3; ++flip) {
        eBytes damaged = whole;
        const std::size_t at = 20 + somewhere(whole.size() - 28);
        damaged[at] ^= 1 << (at % 8);
        forms.push_back({"bit flipped at " + std::to_string(at), damaged, false, true});
    }
    eBytes wrongSum = whole;
    wrongSum[wrongSum.size() - 6] ^= 0xFF;
    forms.push_back({"wrong checksum", wrongSum, true, true});
    return forms;
}

#include "Support/GzipForms.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <tuple>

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
    // zlib takes a later member's reserved flag for damage too, and drops what it had inflated into that read.
    forms.push_back({"reserved flag behind", joined(whole, reserved), true, true});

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

    // Many members of every length, some empty, some with a name long enough to reach over a block of the file, so
    // that headers and trailers lie across every boundary of a reader's blocks; and one of them broken in its trailer.
    std::vector<eBytes> members;
    std::vector<std::size_t> lengths;
    for (std::size_t start = 0; start < data.size();) {
        const std::size_t length = somewhere(10) == 0 ? 0 : std::min(somewhere(1800), data.size() - start);
        eGzipHeader header;
        if (somewhere(8) == 0)
            header.name = std::string(1 + somewhere(700), 'm');
        members.push_back(gzipped(data.subspan(start, length), header));
        lengths.push_back(length);
        start += length;
    }
    const std::size_t broken = somewhere(members.size()) + 1;
    const std::size_t empty = (broken - 1) / 2;
    members.insert(members.begin() + static_cast<std::ptrdiff_t>(empty), gzipped({}));
    lengths.insert(lengths.begin() + static_cast<std::ptrdiff_t>(empty), 0);
    // zlib gives the data up to the end of a member that is broken in its trailer.
    const auto breakTrailer = [&](std::size_t index, std::size_t field, std::uint8_t mask) {
        eBytes file;
        for (std::size_t member = 0; member < members.size(); ++member) {
            eBytes bytes = members[member];
            if (member == index)
                bytes[bytes.size() - kTrailerSize + field] ^= mask;
            file.insert(file.end(), bytes.begin(), bytes.end());
        }
        const bool isWhole = std::all_of(lengths.begin() + static_cast<std::ptrdiff_t>(index) + 1, lengths.end(),
                                         [](std::size_t length) { return length == 0; });
        return std::pair(file, isWhole);
    };
    constexpr std::size_t kSizeField = 4;
    forms.push_back({"many members", breakTrailer(members.size(), 0, 0).first});
    for (const auto& [name, index, field, mask] :
         {std::tuple("a wrong checksum", broken, std::size_t{0}, std::uint8_t{0x40}),
          std::tuple("a wrong length", broken, kSizeField, std::uint8_t{1}),
          std::tuple("an empty one with a checksum", empty, std::size_t{1}, std::uint8_t{1})}) {
        const auto [file, isWhole] = breakTrailer(index, field, mask);
        forms.push_back({std::string("many members, one with ") + name, file, isWhole, true});
    }
    return forms;
}

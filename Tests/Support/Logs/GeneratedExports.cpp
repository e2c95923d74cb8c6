#include "Support/Logs/GeneratedExports.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Export/CsvText.h"
#include "Engine/Export/ExportCSV.h"
#include "Engine/Export/ExportGPSToTRC.h"
#include "Engine/Export/ExportSerialGPS.h"
#include "Engine/Export/TrackExporter.h"
#include "Engine/Formats/Lzf.h"
#include "Engine/Store/LogStore.h"
#include "Support/Logs/ExpectedStore.h"
#include "Support/Logs/RandomChoices.h"
#include "Support/Sandbox.h"
#include "Support/TestAliases.h"
#include "Support/TestChannels.h"
#include "Support/TestGraphs.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace {

using eBytes16 = std::array<std::uint8_t, 16>;

struct eModelBuffer {
    int start = 0;
    int interval = 1;
    int frequencyIndex = 0;
    std::vector<std::int64_t> raws;  ///< or, for an array, as many samples in `arrays`
    std::vector<eBytes16> arrays;

    [[nodiscard]] int count() const { return static_cast<int>(std::max(raws.size(), arrays.size())); }
    [[nodiscard]] int end() const { return start + count() * interval; }
};

struct eModelChannel {
    std::string name;  ///< whole, UTF-8
    std::string type;
    eExactScaling scaling;
    bool hexadecimal = false;
    std::vector<std::string> items;
    bool isBitfield = false;
    std::vector<eModelBuffer> buffers;  ///< in tick order, none overlapping

    [[nodiscard]] bool isArray() const { return type == "u8x16"; }
    [[nodiscard]] int bytes() const
    {
        return type == "u16" || type == "s16" ? 2 : type == "u32" || type == "s32" ? 4 : 1;
    }

    /// The buffer that answers for the tick: the last one with samples that starts at or before it.
    [[nodiscard]] const eModelBuffer* bufferAt(int tick) const
    {
        const eModelBuffer* found = nullptr;
        for (const eModelBuffer& buffer : buffers) {
            if (buffer.start <= tick && buffer.count() > 0)
                found = &buffer;
        }
        return found;
    }

    [[nodiscard]] int indexIn(const eModelBuffer& buffer, int tick) const
    {
        return std::min((tick - buffer.start) / buffer.interval, buffer.count() - 1);
    }

    /// The sample at or before the tick, held across gaps; 0 before the first.
    [[nodiscard]] std::int64_t rawAt(int tick) const
    {
        const eModelBuffer* buffer = bufferAt(tick);
        return buffer ? buffer->raws[static_cast<std::size_t>(indexIn(*buffer, tick))] : 0;
    }

    [[nodiscard]] eBytes16 arrayAt(int tick) const
    {
        const eModelBuffer* buffer = bufferAt(tick);
        return buffer ? buffer->arrays[static_cast<std::size_t>(indexIn(*buffer, tick))] : eBytes16{};
    }

    [[nodiscard]] bool isSampleTick(int tick) const
    {
        const eModelBuffer* buffer = bufferAt(tick);
        return buffer && tick < buffer->end() && (tick - buffer->start) % buffer->interval == 0;
    }
};

/// One column of the CSV text.
struct eModelColumn {
    const eModelChannel* channel;
    std::string name;
    int bit = -1;  ///< of a bit field's entry
};

// Texts ----------------------------------------------------------------------------------------------------------

/// raw x multiplier / divider + offset in whole numbers, rounded half away from zero; no "-0".
std::string exactText(std::int64_t raw, const eExactScaling& scaling)
{
    __int128 scaled =
        static_cast<__int128>(raw) * scaling.multiplier + static_cast<__int128>(scaling.offset) * scaling.divider;
    for (int i = 0; i < scaling.decimals; ++i)
        scaled *= 10;
    const bool negative = scaled < 0;
    __int128 units = ((negative ? -scaled : scaled) * 2 + scaling.divider) / (2 * scaling.divider);
    std::string digits;
    for (; units > 0 || std::ssize(digits) <= scaling.decimals; units /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(units % 10)));
    if (scaling.decimals > 0)
        digits.insert(digits.end() - scaling.decimals, '.');
    const bool isZero = digits.find_first_not_of("0.") == std::string::npos;
    return (negative && !isZero ? "-" : "") + digits;
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

/// A field and its separator; quoted only where the separator or a line break would split it, or where a reader
/// would take its first quote for the start of a quoted field.
std::string field(const std::string& text, const std::string& separator)
{
    if (text.find(separator) == std::string::npos && text.find_first_of("\r\n") == std::string::npos &&
        !text.starts_with('"'))
        return text + separator;
    return "\"" + replaced(text, "\"", "\"\"") + "\"" + separator;
}

struct eModelFormat {
    std::string column;
    std::string decimal;  ///< empty for the locale's
    char localePoint = '.';
    bool stringizeEnums = false;

    [[nodiscard]] std::string point() const { return decimal.empty() ? std::string(1, localePoint) : decimal; }

    [[nodiscard]] std::string number(std::int64_t raw, const eExactScaling& scaling) const
    {
        return replaced(exactText(raw, scaling), ".", point());
    }

    [[nodiscard]] std::string time(int tick) const { return number(tick, {.divider = kTicksPerSecond, .decimals = 3}); }

    [[nodiscard]] std::string cell(const eModelChannel& channel, std::int64_t raw) const
    {
        if (stringizeEnums && !channel.items.empty() && !channel.isBitfield) {
            const auto n = static_cast<std::size_t>(raw);
            const std::string name = raw >= 0 && n < channel.items.size() ? channel.items[n] : "Invalid";
            return name + " (" + std::to_string(raw) + ")";
        }
        if (channel.hexadecimal) {
            std::ostringstream text;
            text << "0x" << std::uppercase << std::hex;
            text.width(2 * channel.bytes());
            text.fill('0');
            // The sample's own bits: a signed byte of -128 is 0x80.
            const std::uint64_t span = std::uint64_t{1} << (8 * std::min(channel.bytes(), 4));
            text << static_cast<std::uint64_t>(raw) % span;
            return text.str();
        }
        return number(raw, channel.scaling);
    }
};

// Generation -----------------------------------------------------------------------------------------------------

const std::vector<std::string> kNamePieces = {"a",  "Z",  "7", " ", "é", "ß", "日", "€", ",", ";",
                                              "\"", "\t", "'", "|", "-", "_", "ü",  "Ω", "x", "speed"};

std::string randomText(eRandom& random, int longest)
{
    std::string text;
    for (int count = between(random, 1, longest); count > 0; --count)
        text += anyOf(random, kNamePieces);
    return text;
}

std::int64_t randomRaw(eRandom& random, const eModelChannel& channel)
{
    std::int64_t low = 0;
    std::int64_t high = 1;
    const std::string& type = channel.type;
    if (type == "u8")
        high = 255;
    else if (type == "s8")
        low = -128, high = 127;
    else if (type == "u16")
        high = 65535;
    else if (type == "s16")
        low = -32768, high = 32767;
    else if (type == "u32")
        high = 2147483647;  // the store holds 32 bits as a signed number
    else if (type == "s32")
        low = -2147483648LL, high = 2147483647;
    if (!channel.items.empty() && !channel.isBitfield && chance(random, 0.8))
        return between(random, 0, static_cast<int>(channel.items.size()));
    switch (between(random, 0, 5)) {
    case 0: return low;
    case 1: return high;
    case 2: return std::clamp<std::int64_t>(between(random, -3, 3), low, high);
    case 3: return std::clamp<std::int64_t>(between(random, -2000, 2000), low, high);
    default: return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    }
}

eModelChannel randomChannel(eRandom& random, int number)
{
    eModelChannel channel;
    // A channel text that begins with a minus is a negative constant.
    std::string name = randomText(random, chance(random, 0.1) ? 60 : 6);
    if (name.starts_with("-"))
        name.insert(0, "m");
    channel.name = (chance(random, 0.3) ? "grp." : "") + name + "#" + std::to_string(number);
    channel.type = anyOf(random, std::vector<std::string>{"u8", "s8", "u16", "s16", "u32", "s32", "u8x16", "bool"});
    channel.scaling = anyOf(random, std::vector(std::begin(kExactScalings), std::end(kExactScalings)));
    const bool isWholeType = channel.type != "bool" && !channel.isArray();
    if (isWholeType && chance(random, 0.25)) {
        channel.scaling = {};
        if (chance(random, 0.4))
            channel.hexadecimal = true;
        else {
            channel.isBitfield = chance(random, 0.4);
            // The names come from description files, and may hold line breaks too.
            for (int count = between(random, 1, 5); count > 0; --count)
                channel.items.push_back(randomText(random, 5) + (chance(random, 0.1) ? "\r\n" : "") +
                                        (chance(random, 0.1) ? "\n" : ""));
        }
    }
    return channel;
}

void fillChannels(eRandom& random, std::vector<eModelChannel>& channels, int logStart, int logLength)
{
    for (eModelChannel& channel : channels) {
        int from = logStart;
        for (int count = between(random, 0, 2); count > 0; --count) {
            eModelBuffer buffer;
            buffer.frequencyIndex = between(random, 0, kFrequencyCount - 1);
            buffer.interval = theTicksPerSample[static_cast<std::size_t>(buffer.frequencyIndex)];
            const int room = logStart + logLength - from;
            if (room <= buffer.interval)
                break;
            buffer.start = from + between(random, 0, std::min(room - buffer.interval, chance(random, 0.5) ? 0 : 700));
            const int samples =
                between(random, chance(random, 0.05) ? 0 : 1, (logStart + logLength - buffer.start) / buffer.interval);
            for (int i = 0; i < samples; ++i) {
                if (channel.isArray()) {
                    eBytes16 bytes;
                    for (std::uint8_t& byte : bytes)
                        byte = static_cast<std::uint8_t>(chance(random, 0.2) ? 255 * between(random, 0, 1)
                                                                             : between(random, 0, 255));
                    buffer.arrays.push_back(bytes);
                } else {
                    buffer.raws.push_back(randomRaw(random, channel));
                }
            }
            from = buffer.end() + between(random, 1, 50);
            channel.buffers.push_back(std::move(buffer));
        }
    }
}

eTestChannel declaration(const eModelChannel& channel)
{
    return {.name = channel.name,
            .type = channel.type,
            .divider = static_cast<double>(channel.scaling.divider),
            .multiplier = static_cast<double>(channel.scaling.multiplier),
            .offset = static_cast<double>(channel.scaling.offset),
            .items = channel.items,
            .isBitfield = channel.isBitfield};
}

void storeSamples(const eModelChannel& channel, std::size_t log)
{
    eLogChannel& descriptor = theLogMap.channel(testChannelId(fromUtf8(channel.name)));
    descriptor.decimals = channel.scaling.setDecimals;
    descriptor.format = channel.hexadecimal ? 16 : 10;
    for (const eModelBuffer& buffer : channel.buffers) {
        if (theLogStore.fileIndexAt(buffer.start) != static_cast<int>(log))
            continue;
        eLogBuffer& stored = theLogStore.ensureChannelData(channelSlot(testChannelId(fromUtf8(channel.name))))
                                 .openBuffer(buffer.frequencyIndex, buffer.start);
        if (channel.isArray()) {
            for (const eBytes16& bytes : buffer.arrays) {
                eArraySample sample;
                std::copy(bytes.begin(), bytes.end(), sample.begin());
                stored.append(sample);
            }
        } else {
            std::vector<int> raws;
            for (const std::int64_t raw : buffer.raws)
                raws.push_back(static_cast<int>(raw));
            stored.appendValues(raws);
        }
    }
}

// The expected text ------------------------------------------------------------------------------------------------

/// The values of each line, before they are put into fields.
using eTable = std::vector<std::vector<std::string>>;

std::string csvText(const eTable& table, const std::string& separator)
{
    std::string text;
    for (const std::vector<std::string>& line : table) {
        for (const std::string& value : line)
            text += field(value, separator);
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> expectedHeader(const std::vector<eModelColumn>& columns)
{
    std::vector<std::string> header{"TIME"};
    for (const eModelColumn& column : columns) {
        if (column.channel->isArray()) {
            for (int element = 1; element <= 16; ++element)
                header.push_back(column.name + "[" + std::to_string(element) + "]");
        } else {
            header.push_back(column.name);
        }
    }
    return header;
}

std::int64_t columnRaw(const eModelColumn& column, std::int64_t raw)
{
    return column.bit >= 0 ? (raw >> column.bit) & 1 : raw;
}

void appendCells(std::vector<std::string>& row, const eModelColumn& column, const eModelFormat& format, int tick,
                 std::optional<std::int64_t> raw)
{
    const eModelChannel& channel = *column.channel;
    if (channel.isArray()) {
        for (const std::uint8_t byte : channel.arrayAt(tick))
            row.push_back(format.cell(channel, byte));
    } else {
        row.push_back(format.cell(channel, columnRaw(column, raw ? *raw : channel.rawAt(tick))));
    }
}

struct eModelExport {
    eModelFormat format;
    int firstTick = 0;
    int lastTick = 0;
    int maxRows = -1;
    int frequencyIndex = kNoFrequency;
    bool interpolate = false;
};

eTable expectedAtChannelTimes(const std::vector<eModelColumn>& columns, const eModelExport& job)
{
    const eModelFormat& format = job.format;
    eTable table{expectedHeader(columns)};
    std::set<int> sampleTicks;
    for (const eModelColumn& column : columns) {
        for (const eModelBuffer& buffer : column.channel->buffers) {
            for (int tick = buffer.start; tick < buffer.end(); tick += buffer.interval) {
                if (tick >= job.firstTick && tick < job.lastTick)
                    sampleTicks.insert(tick);
            }
        }
    }
    int rows = 0;
    for (const int tick : sampleTicks) {
        if (rows == job.maxRows)
            break;
        std::vector<std::string> row{format.time(tick)};
        bool any = false;
        for (const eModelColumn& column : columns) {
            if (column.channel->isSampleTick(tick)) {
                any = true;
                eModelFormat shown = format;
                shown.stringizeEnums = format.stringizeEnums && column.bit < 0;
                appendCells(row, column, shown, tick, std::nullopt);
            } else {
                row.resize(row.size() + (column.channel->isArray() ? 16 : 1));
            }
        }
        if (any) {
            table.push_back(std::move(row));
            ++rows;
        }
    }
    return table;
}

/// Between the samples around the tick, cut toward zero as a whole.
std::int64_t interpolatedRaw(const eModelChannel& channel, int tick)
{
    const std::int64_t held = channel.rawAt(tick);
    const eModelBuffer* buffer = channel.bufferAt(tick);
    if (!buffer)
        return held;
    const int before = buffer->start + channel.indexIn(*buffer, tick) * buffer->interval;
    const int after = before + buffer->interval;
    if (before == tick)
        return held;
    const std::int64_t numerator = held * (after - before) + (channel.rawAt(after) - held) * (tick - before);
    return numerator / (after - before);
}

eTable expectedAtFixedFrequency(const std::vector<eModelColumn>& columns, const eModelExport& job)
{
    const eModelFormat format{job.format.column, job.format.decimal, job.format.localePoint, false};
    eTable table{expectedHeader(columns)};
    const int step = theTicksPerSample[static_cast<std::size_t>(job.frequencyIndex)];
    int rows = 0;
    // A table without a channel has no rows.
    for (int tick = job.firstTick / step * step;
         tick < job.lastTick / step * step && rows != job.maxRows && !columns.empty(); tick += step, ++rows) {
        std::vector<std::string>& row = table.emplace_back(1, format.time(tick));
        for (const eModelColumn& column : columns) {
            const eModelChannel& channel = *column.channel;
            const bool interpolates =
                job.interpolate && !channel.isArray() && channel.scaling.divider > 1 && column.bit < 0;
            appendCells(row, column, format, tick,
                        interpolates ? std::optional(interpolatedRaw(channel, tick)) : std::nullopt);
        }
    }
    return table;
}

std::string describeChannels(const std::vector<eModelChannel>& channels)
{
    std::ostringstream text;
    for (const eModelChannel& channel : channels) {
        text << "  '" << channel.name << "' " << channel.type << " x" << channel.scaling.multiplier << " /"
             << channel.scaling.divider << " +" << channel.scaling.offset << " decimals " << channel.scaling.setDecimals
             << (channel.hexadecimal ? " hex" : "") << (channel.isBitfield ? " bits" : "") << " items "
             << channel.items.size() << "\n";
        for (const eModelBuffer& buffer : channel.buffers)
            text << "    buffer at " << buffer.start << " every " << buffer.interval << ", " << buffer.count()
                 << " samples\n";
    }
    return text.str();
}

/// Where two texts first differ, with some text on either side.
std::string firstDifference(const std::string& expected, const std::string& written)
{
    const auto [at, unused] = std::ranges::mismatch(expected, written);
    const auto offset = static_cast<std::size_t>(at - expected.begin());
    const std::size_t from = offset < 120 ? 0 : offset - 120;
    return "at byte " + std::to_string(offset) + "\n  expected: ..." + expected.substr(from, 240) +
           "\n  written:  ..." + written.substr(from, 240) + "\n";
}

/// What the CSV dialog's table shows of the text: the fields of the header and of up to 100 rows, taken off one
/// line after the other.
std::vector<std::vector<std::string>> previewFields(const std::string& text, const std::string& separator)
{
    constexpr std::size_t kShownLines = 101;
    std::vector<std::vector<std::string>> lines;
    wxString rest = fromUtf8(text);
    const wxString wide = fromUtf8(separator);
    while (!rest.empty() && lines.size() < kShownLines) {
        std::vector<std::string>& fields = lines.emplace_back();
        for (const wxString& field : splitCsvLine(rest, wide[0]))
            fields.push_back(toUtf8(field));
    }
    return lines;
}

/// An export of the whole registry holds other channels too, in the registry's order: each of the model's columns
/// must stand under its name with the model's values, and where rows come at the channels' own times, the other
/// channels, which have no samples, must have empty cells.
std::string registryDifference(const std::string& written, const eTable& table, const std::string& separator,
                               bool atChannelTimes)
{
    eTable found;
    wxString rest = fromUtf8(written);
    while (!rest.empty()) {
        std::vector<std::string>& fields = found.emplace_back();
        for (const wxString& field : splitCsvLine(rest, fromUtf8(separator)[0]))
            fields.push_back(toUtf8(field));
    }
    if (found.size() != table.size())
        return std::to_string(found.size()) + " lines where " + std::to_string(table.size()) + " were expected\n";
    std::vector<std::size_t> places;
    for (const std::string& name : table.front()) {
        const auto place = std::ranges::find(found.front(), name);
        if (place == found.front().end() || std::ranges::count(found.front(), name) != 1)
            return "no single column '" + name + "'\n";
        places.push_back(static_cast<std::size_t>(place - found.front().begin()));
    }
    for (std::size_t line = 1; line < table.size(); ++line) {
        if (found[line].size() != found.front().size())
            return "line " + std::to_string(line) + " has another number of fields\n";
        for (std::size_t column = 0; column < places.size(); ++column) {
            if (found[line][places[column]] != table[line][column])
                return "line " + std::to_string(line) + " holds '" + found[line][places[column]] + "' under '" +
                       table.front()[column] + "', not '" + table[line][column] + "'\n";
        }
        for (std::size_t other = 0; other < found[line].size() && atChannelTimes; ++other) {
            if (std::ranges::count(places, other) == 0 && !found[line][other].empty())
                return "line " + std::to_string(line) + " holds '" + found[line][other] + "' under '" +
                       found.front()[other] + "', which has no samples\n";
        }
    }
    return {};
}

}  // namespace

std::string checkGeneratedCsvExports(std::uint64_t seed)
{
    eRandom random(seed);
    std::vector<eModelChannel> channels;
    for (int count = between(random, 1, 6), i = 0; i < count; ++i)
        channels.push_back(randomChannel(random, i));
    std::vector<eTestChannel> declared;
    for (const eModelChannel& channel : channels)
        declared.push_back(declaration(channel));
    declareChannels(declared);

    const int logCount = chance(random, 0.7) ? 1 : between(random, 2, 3);
    for (int log = 0; log < logCount; ++log) {
        const int length = between(random, 1, chance(random, 0.1) ? 6000 : 800);
        const int start = addTestLog(length, "run" + std::to_string(log) + ".vdxlog");
        fillChannels(random, channels, start, length);
        for (const eModelChannel& channel : channels)
            storeSamples(channel, static_cast<std::size_t>(log));
    }

    // An alias of each channel, and one of no channel.
    std::vector<eTestAliases::Alias> aliasList{{"@NOWHERE", kNoChannel}};
    for (const eModelChannel& channel : channels)
        aliasList.push_back(
            {"@" + intToString(static_cast<int>(aliasList.size())), testChannelId(fromUtf8(channel.name))});
    const eTestAliases aliases(aliasList);

    // Several exports of the same logs.
    for (int exportNumber = 0; exportNumber < 8; ++exportNumber) {
        std::vector<wxString> shown;
        std::vector<eModelColumn> columns;
        for (int count = between(random, 0, 6); count > 0; --count) {
            if (chance(random, 0.1)) {
                shown.push_back(chance(random, 0.5) ? "nothing#" : "@NOWHERE");
                continue;
            }
            const auto index = static_cast<std::size_t>(between(random, 0, static_cast<int>(channels.size()) - 1));
            const eModelChannel& channel = channels[index];
            // A column is named after the channel, also where the tab shows it by its alias.
            shown.push_back(chance(random, 0.2) ? aliasList[index + 1].name : fromUtf8(channel.name));
            columns.push_back({&channel, channel.name});
            if (channel.isBitfield) {
                for (std::size_t bit = 0; bit < channel.items.size(); ++bit)
                    columns.push_back({&channel, channel.name + "." + channel.items[bit], static_cast<int>(bit)});
            }
        }

        eModelExport job;
        job.format.column = anyOf(random, std::vector<std::string>{";", ",", "\t", ", ", "|", "-", "0", ".", "ü"});
        job.format.decimal = anyOf(random, std::vector<std::string>{"", ".", ",", "", "·", "::"});
        job.format.localePoint = chance(random, 0.5) ? '.' : ',';
        setDecimalSeparator(job.format.localePoint);
        const int tickCount = theLogStore.tickCount;
        job.firstTick = chance(random, 0.3) ? 0 : between(random, 0, tickCount);
        job.lastTick = chance(random, 0.3) ? tickCount : between(random, job.firstTick, tickCount);
        job.maxRows = chance(random, 0.2) ? between(random, 1, 40) : -1;
        if (chance(random, 0.5)) {
            // No more than a few thousand rows, across the gap between two logs too.
            const int span = job.lastTick - job.firstTick;
            do
                job.frequencyIndex = between(random, 0, kFrequencyCount - 1);
            while (span / theTicksPerSample[static_cast<std::size_t>(job.frequencyIndex)] > 3000);
            job.interpolate = chance(random, 0.5);
        } else {
            job.format.stringizeEnums = chance(random, 0.5);
        }

        // Now and then every channel of the registry, as the dialog's "Export all channels" asks.
        const bool wholeRegistry = fromUtf8(job.format.column).length() == 1 && chance(random, 0.15);
        if (wholeRegistry) {
            columns.clear();
            for (const eModelChannel& channel : channels) {
                columns.push_back({&channel, channel.name});
                for (std::size_t bit = 0; channel.isBitfield && bit < channel.items.size(); ++bit)
                    columns.push_back({&channel, channel.name + "." + channel.items[bit], static_cast<int>(bit)});
            }
        }

        eExportCSV writer(fromUtf8(job.format.column), fromUtf8(job.format.decimal), job.maxRows);
        writer.allChannels = wholeRegistry;
        writer.stringizeEnums = job.format.stringizeEnums;
        writer.interpolate = job.interpolate;
        writer.setFrequency(job.frequencyIndex);
        const bool toFile = chance(random, 0.1);
        const wxString path = sandbox().path("generated.csv");
        std::string written;
        wxString text;
        const eGraphTab tab = tabShowing(shown);
        if (toFile) {
            if (!writer.exportLog(path, tab, job.firstTick, job.lastTick))
                written = "(the file could not be written)";
            else
                written = fileContent(path);
        } else if (writer.fixedFrequency) {
            writer.writeAtFixedFrequency(nullptr, text, tab, job.firstTick, job.lastTick, wholeRegistry, nullptr);
            written = toUtf8(text);
        } else {
            writer.writeAtChannelTimes(nullptr, text, tab, job.firstTick, job.lastTick, wholeRegistry, nullptr);
            written = toUtf8(text);
        }
        const eTable table = job.frequencyIndex == kNoFrequency ? expectedAtChannelTimes(columns, job)
                                                                : expectedAtFixedFrequency(columns, job);
        const std::string expected = csvText(table, job.format.column);
        // The dialog's table splits the text at a separator of one character.
        std::string previewDifference;
        if (wholeRegistry) {
            if (const std::string difference =
                    registryDifference(written, table, job.format.column, job.frequencyIndex == kNoFrequency);
                !difference.empty())
                previewDifference = "The export of all channels differs: " + difference;
        } else if (written == expected && fromUtf8(job.format.column).length() == 1) {
            const eTable preview = previewFields(written, job.format.column);
            const std::size_t shown = std::min<std::size_t>(table.size(), 101);
            for (std::size_t line = 0; line < std::max(preview.size(), shown) && previewDifference.empty(); ++line) {
                if (line >= preview.size() || line >= table.size() || preview[line] != table[line]) {
                    previewDifference = "The preview's table splits line " + std::to_string(line) + " into";
                    for (const std::string& value : line < preview.size() ? preview[line] : std::vector<std::string>{})
                        previewDifference += " [" + value + "]";
                    previewDifference += "\n";
                }
            }
        }
        if ((written != expected && !wholeRegistry) || !previewDifference.empty()) {
            std::ostringstream report;
            report << previewDifference << "CSV export " << exportNumber << " of seed " << seed << " wrote other text "
                   << firstDifference(expected, written) << "columns '" << job.format.column << "', decimal '"
                   << job.format.decimal << "', locale '" << job.format.localePoint << "', ticks " << job.firstTick
                   << " to " << job.lastTick << ", rows " << job.maxRows << ", frequency " << job.frequencyIndex
                   << (job.interpolate ? " interpolated" : "") << (job.format.stringizeEnums ? " with names" : "")
                   << (toFile ? " to a file" : "") << "\nchannels shown:";
            for (const wxString& name : shown)
                report << " '" << toUtf8(name) << "'";
            report << "\nlogs of " << theLogStore.tickCount << " ticks:\n" << describeChannels(channels);
            setDecimalSeparator('.');
            return report.str();
        }
    }
    setDecimalSeparator('.');
    return {};
}

namespace {

/// A GPS channel's buffers, at rates of their own.
void fillGpsChannel(eRandom& random, eModelChannel& channel, int logLength, std::int64_t low, std::int64_t high)
{
    // Every channel has a sample.
    int from = between(random, 0, std::min(30, logLength - 1));
    for (int count = between(random, 1, 3); count > 0 && from < logLength; --count) {
        eModelBuffer buffer;
        buffer.frequencyIndex = between(random, 3, 9);
        buffer.interval = theTicksPerSample[static_cast<std::size_t>(buffer.frequencyIndex)];
        buffer.start = from;
        const int samples = between(random, 1, std::max((logLength - from) / buffer.interval, 1));
        for (int i = 0; i < samples; ++i) {
            const bool small = chance(random, 0.3);
            buffer.raws.push_back(chance(random, 0.05) ? (chance(random, 0.5) ? low : high)
                                  : small              ? between(random, -20, 20)
                                          : std::uniform_int_distribution<std::int64_t>(low, high)(random));
        }
        from = buffer.end() + between(random, 0, 40);
        channel.buffers.push_back(std::move(buffer));
    }
    // A serial number that changes now and then, as a receiver's does with each new fix.
    if (channel.name == "gps.serialNumber") {
        for (eModelBuffer& buffer : channel.buffers) {
            for (std::int64_t& raw : buffer.raws)
                raw = between(random, 0, 3);
        }
    }
}

std::int64_t truncatedRatio(std::int64_t numerator, std::int64_t denominator)
{
    return numerator / denominator;  // toward zero
}

std::string hexBytes(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    char digits[8];
    for (const std::uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%.2x ", byte);
        text += digits;
    }
    return text;
}

std::vector<std::uint8_t> bigEndian(std::uint64_t value, int bytes)
{
    std::vector<std::uint8_t> out;
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return out;
}

/// "02015.0000,E" from a position in ten-millionths of a degree.
std::string angleText(std::int64_t raw, int degreeDigits, char positive, char negative)
{
    const std::int64_t parts = truncatedRatio(std::abs(raw) * 6, 100);  // ten-thousandths of a minute
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld%02lld.%04lld,%c", degreeDigits, static_cast<long long>(parts / 600000),
                  static_cast<long long>(parts % 600000 / 10000), static_cast<long long>(parts % 10000),
                  raw < 0 ? negative : positive);
    return text;
}

std::string sentence(const std::string& fields)
{
    int checksum = 0;
    for (const char character : fields)
        checksum ^= static_cast<unsigned char>(character);
    char end[16];
    std::snprintf(end, sizeof end, "*%02X", checksum);
    return "\t\"$" + fields + end + "\\r\\n\",\n";
}

struct eModelFix {
    std::int64_t latitude;
    std::int64_t longitude;
    std::int64_t speed;  ///< raw
};

}  // namespace

std::string checkGeneratedGpsExports(std::uint64_t seed)
{
    eRandom random(seed);
    // Speeds in km/h to one or two decimals, negative ones too, as a math channel may give.
    const bool hundredths = chance(random, 0.5);
    std::vector<eModelChannel> channels{
        {.name = "gps.latitude", .type = "s32", .scaling = {1, 10000000, 0, 0, 7}},
        {.name = "gps.longitude", .type = "s32", .scaling = {1, 10000000, 0, 0, 7}},
        {.name = "gps.speed",
         .type = "s16",
         .scaling = hundredths ? eExactScaling{1, 100, 0, 0, 2} : eExactScaling{1, 10, 0, 0, 1}},
        {.name = "gps.serialNumber", .type = "u16", .scaling = {}},
    };
    std::vector<eTestChannel> declared;
    for (const eModelChannel& channel : channels)
        declared.push_back(declaration(channel));
    declareChannels(declared);
    // Now and then more than 256 points, whose counter in the trace goes round.
    const int length = between(random, 1, chance(random, 0.03) ? 20000 : 3000);
    addTestLog(length);
    fillGpsChannel(random, channels[0], length, -900000000, 900000000);
    fillGpsChannel(random, channels[1], length, -1800000000, 1800000000);
    fillGpsChannel(random, channels[2], length, -32768, 32767);
    fillGpsChannel(random, channels[3], length, 0, 3);
    for (const eModelChannel& channel : channels)
        storeSamples(channel, 0);

    const int firstTick = chance(random, 0.5) ? 0 : between(random, 0, length);
    const int lastTick = chance(random, 0.5) ? length : between(random, firstTick, length);
    int start = firstTick;
    for (std::size_t i = 1; i < channels.size(); ++i)
        start = std::max(start, channels[i].buffers.front().start);

    // Every latitude sample from the moment that all four channels have begun, with what the others hold then.
    std::vector<eModelFix> newFixes;
    std::optional<std::int64_t> previousSerial;
    for (const eModelBuffer& buffer : channels[0].buffers) {
        for (int tick = buffer.start; tick < buffer.end(); tick += buffer.interval) {
            if (tick < start || tick >= lastTick)
                continue;
            const std::int64_t serial = channels[3].rawAt(tick);
            if (previousSerial != serial)
                newFixes.push_back({channels[0].rawAt(tick), channels[1].rawAt(tick), channels[2].rawAt(tick)});
            previousSerial = serial;
        }
    }

    std::string trace;
    std::string header = "#ifndef SERIALGPSDATA_H_\n#define SERIALGPSDATA_H_\n\n#include <string>\n\n"
                         "std::string SerialGpsData[] = {\n";
    const std::int64_t speedDivider = channels[2].scaling.divider;
    int sentences = 0;
    for (std::size_t i = 0; i < newFixes.size(); ++i) {
        const eModelFix& fix = newFixes[i];
        if (i % 2 == 0) {
            const std::int64_t speed = truncatedRatio(fix.speed * 100, speedDivider);  // hundredths of a km/h
            header += sentence("GNGGA,053740.000," + angleText(fix.latitude, 2, 'N', 'S') + "," +
                               angleText(fix.longitude, 3, 'E', 'W') + ",1,08,1.1,63.8,M,15.2,M,,0000");
            char text[32];
            std::snprintf(text, sizeof text, "%s%lld.%02lld", speed < 0 ? "-" : "",
                          static_cast<long long>(std::abs(speed) / 100), static_cast<long long>(std::abs(speed) % 100));
            header += sentence(std::string("GNVTG,79.65,T,,M,2.69,N,") + text + ",K,A");
            sentences += 2;
        } else {
            const auto point = static_cast<int>(i / 2);
            const std::int64_t centimetres = truncatedRatio(fix.speed * 100000, 3600 * speedDivider);
            std::vector<std::vector<std::uint8_t>> frames(2);
            frames[0] = bigEndian(static_cast<std::uint32_t>(fix.latitude), 4);
            const std::vector<std::uint8_t> longitude = bigEndian(static_cast<std::uint32_t>(fix.longitude), 4);
            frames[0].insert(frames[0].end(), longitude.begin(), longitude.end());
            frames[1] = bigEndian(static_cast<std::uint16_t>(centimetres), 2);
            frames[1].insert(frames[1].end(), {0, 0, 0, 0, static_cast<std::uint8_t>(point), 3});
            for (int frame = 0; frame < 2; ++frame) {
                char line[80];
                std::snprintf(line, sizeof line, " %5d)%9d.%d Rx           %04X  8  ", 2 * point + frame + 1,
                              5 + 10 * point, frame, 0x400 + frame);
                trace += line + hexBytes(frames[static_cast<std::size_t>(frame)]) + "\n";
            }
        }
    }
    header += "};\n\nconst int FRAMES_CNT = " + std::to_string(sentences) + ";\n\n#endif /*SERIALGPSDATA_H_*/\n";

    const eGraphTab tab = tabShowing({"gps.latitude", "gps.longitude", "gps.speed", "gps.serialNumber"});
    const wxString tracePath = sandbox().path("generated.trc");
    const wxString headerPath = sandbox().path("generated.h");
    const bool traceWritten = eExportGPSToTRC().exportLog(tracePath, tab, firstTick, lastTick);
    const bool headerWritten = eExportSerialGPS().exportLog(headerPath, tab, firstTick, lastTick);
    sandbox().user = {};
    std::string difference;
    if (!traceWritten || fileContent(tracePath) != trace)
        difference = "The CAN trace differs " + firstDifference(trace, fileContent(tracePath));
    else if (!headerWritten || fileContent(headerPath) != header)
        difference = "The serial GPS header differs " + firstDifference(header, fileContent(headerPath));
    if (difference.empty())
        return {};
    return difference + "seed " + std::to_string(seed) + ", ticks " + std::to_string(firstTick) + " to " +
           std::to_string(lastTick) + "\n" + describeChannels(channels);
}

namespace {

/// The channels that the track data reads, by name without the device's prefix where the tables name them so.
std::vector<std::string> trackChannelNames()
{
    std::vector<std::string> names;
    for (const char* name : {"rpm", "tps", "iat", "map", "injPW", "analog1", "analog2", "analog3", "analog4", "speed",
                             "oilTemp", "oilPress", "fuelPress", "clt", "lambda1", "gear", "battery", "errorFlags"})
        names.push_back(std::string("ecu.") + name);
    for (const std::string unit : {"rku1", "rku2"}) {
        for (int output = 1; output <= 16; ++output) {
            for (const char* field : {"status", "active", "current"})
                names.push_back(unit + ".o" + std::to_string(output) + "." + field);
        }
        for (const char* field : {"status", "totalCurrent", "battery", "boardTemperatureL", "boardTemperatureR"})
            names.push_back(unit + "." + field);
    }
    for (const char* name : {"latitude", "longitude", "speed", "status", "fusionStatus", "accX", "accY", "accZ"})
        names.push_back(std::string("gps.") + name);
    for (const char* name : {"FL", "FR", "RL", "RR"})
        names.push_back(std::string("ttc.tireTemp") + name);
    return names;
}

/// The samples of the track data, byte by byte as its tables lay them out.
class eModelTrack {
public:
    explicit eModelTrack(const std::map<std::string, const eModelChannel*>& channels) : m_channels(channels) {}

    std::vector<std::uint8_t> samples(int firstFrame, int count)
    {
        std::vector<std::uint8_t> bytes;
        for (int sample = 0; sample < count; ++sample) {
            m_frame = firstFrame + sample;
            std::array<std::uint8_t, 216> out{};
            ecu(out);
            powerUnit(out, sample % 2 == 0 ? "rku1" : "rku2");
            gps(out);
            const char* tyres[] = {"FL", "FR", "RL", "RR"};
            for (int tyre = 0; tyre < 4; ++tyre) {
                const auto found = m_channels.find(std::string("ttc.tireTemp") + tyres[tyre]);
                const eBytes16 array = found != m_channels.end() ? found->second->arrayAt(m_frame * 20) : eBytes16{};
                for (int element = 0; element < 16; ++element)
                    out[static_cast<std::size_t>(152 + 16 * tyre + element)] =
                        array[static_cast<std::size_t>(element)] / 2;
            }
            bytes.insert(bytes.end(), out.begin(), out.end());
        }
        return bytes;
    }

private:
    std::int64_t raw(const std::string& name) const
    {
        const auto found = m_channels.find(name);
        return found != m_channels.end() ? found->second->rawAt(m_frame * 20) : 0;
    }

    static void little16(std::array<std::uint8_t, 216>& out, int at, std::int64_t value)
    {
        out[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(value & 0xFF);
        out[static_cast<std::size_t>(at + 1)] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    }

    static void big(std::array<std::uint8_t, 216>& out, int at, std::int64_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            out[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>((value >> (8 * (bytes - 1 - i))) & 0xFF);
    }

    static std::uint8_t low(std::int64_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

    void ecu(std::array<std::uint8_t, 216>& out) const
    {
        little16(out, 0, raw("ecu.rpm"));
        out[2] = low(raw("ecu.tps") / 10);
        out[3] = low(raw("ecu.iat") / 10);
        little16(out, 4, raw("ecu.map") / 10);
        little16(out, 6, raw("ecu.injPW"));
        for (int input = 0; input < 4; ++input)
            little16(out, 8 + 2 * input, raw("ecu.analog" + std::to_string(input + 1)));
        little16(out, 16, raw("ecu.speed") / 10);
        out[19] = low(raw("ecu.oilTemp") / 10);
        out[20] = low(raw("ecu.oilPress") * 16 / 100);
        out[21] = low(raw("ecu.fuelPress") * 16 / 100);
        little16(out, 22, raw("ecu.clt") / 10);
        out[26] = low(raw("ecu.lambda1") * 128 / 1000);
        out[32] = low(raw("ecu.gear"));
        little16(out, 34, raw("ecu.battery") * 10 / 27);
        little16(out, 36, raw("ecu.errorFlags"));
    }

    void powerUnit(std::array<std::uint8_t, 216>& out, const std::string& unit) const
    {
        const int base = 56;
        const auto output = [&](int number, const char* field) {
            return raw(unit + ".o" + std::to_string(number) + "." + field);
        };
        out[base + 0] = low(raw(unit + ".status"));
        out[base + 1] = low(raw(unit + ".totalCurrent"));
        out[base + 2] = low(raw(unit + ".battery"));
        out[base + 3] = low(raw(unit + ".boardTemperatureL"));
        out[base + 4] = low(raw(unit + ".boardTemperatureR"));
        out[base + 5] = static_cast<std::uint8_t>((out[base + 3] + out[base + 4]) / 2);
        for (int k = 0; k < 8; ++k) {
            std::uint8_t state = low((2 * output(2 * k + 1, "status")) | output(2 * k + 1, "active"));
            state = low(state << 3 | low(output(2 * k + 2, "status")));
            out[static_cast<std::size_t>(base + 8 + k)] = low(state * 2 | low(output(2 * k + 2, "active")));
            out[static_cast<std::size_t>(base + 32 + k)] = low(output(k + 1, "current"));
            out[static_cast<std::size_t>(base + 40 + k)] = low(output(k + 9, "current"));
        }
    }

    void gps(std::array<std::uint8_t, 216>& out)
    {
        if (const std::int64_t latitude = raw("gps.latitude"))
            m_heldLatitude = latitude;
        if (const std::int64_t longitude = raw("gps.longitude"))
            m_heldLongitude = longitude;
        big(out, 120, m_heldLatitude, 4);
        big(out, 124, m_heldLongitude, 4);
        big(out, 128, raw("gps.speed"), 2);
        out[135] = low(raw("gps.status") | low(raw("gps.fusionStatus") << 3));
        big(out, 146, raw("gps.accX"), 2);
        big(out, 148, raw("gps.accY"), 2);
        big(out, 150, raw("gps.accZ"), 2);
    }

    const std::map<std::string, const eModelChannel*>& m_channels;
    int m_frame = 0;
    std::int64_t m_heldLatitude = 0;
    std::int64_t m_heldLongitude = 0;
};

std::string trackHeaderText(const std::vector<std::uint8_t>& samples)
{
    std::string text = "#ifndef TRACKLOGDATA_H_\r\n#define TRACKLOGDATA_H_\r\n\r\n#include <stdint.h>\r\n\r\n"
                       "const uint32_t TLD_SAMPLE_CNT = " +
                       std::to_string(samples.size() / 216) +
                       ";\r\nconst uint32_t TLD_FRAME_CNT = 27;\r\nconst uint32_t TLD_ID_CNT = 5;\r\n\r\n"
                       "uint32_t TrackLogDataID[TLD_ID_CNT][2] = {\r\n\t{ 7, 0x600 },\r\n\t{ 8, 0x668 },\r\n"
                       "\t{ 8, 0x670 },\r\n\t{ 4, 0x400 },\r\n\t{ 8, 0x420 },\r\n};\r\n\r\n"
                       "const uint8_t TrackLogData[TLD_SAMPLE_CNT][TLD_FRAME_CNT][8] = {\r\n";
    for (std::size_t sample = 0; sample < samples.size(); sample += 216) {
        text += "\t{\r\n";
        for (std::size_t frame = sample; frame < sample + 216; frame += 8) {
            text += "\t\t{ ";
            for (std::size_t i = frame; i < frame + 8; ++i)
                text += std::to_string(samples[i]) + (i + 1 < frame + 8 ? ", " : " },\r\n");
        }
        text += "\t},\r\n";
    }
    return text + "};\r\n\r\n#endif /* TRACKLOGDATA_H_ */\r\n";
}

std::string compressedHeaderText(const std::string& compressed)
{
    std::string text = "const uint8_t g_compressedData[" + std::to_string(compressed.size()) + "] = {\r\n";
    for (std::size_t i = 0; i < compressed.size(); ++i) {
        text += (i % 32 == 0 ? "\t" : "") + std::to_string(static_cast<std::uint8_t>(compressed[i]));
        text += i + 1 == compressed.size() ? "\r\n" : (i + 1) % 32 == 0 ? ",\r\n" : ",";
    }
    return text + "};\r\n";
}

}  // namespace

std::string checkGeneratedTrackExports(std::uint64_t seed)
{
    eRandom random(seed);
    std::vector<eModelChannel> channels;
    for (const std::string& name : trackChannelNames()) {
        if (!chance(random, 0.6))
            continue;
        eModelChannel& channel = channels.emplace_back();
        channel.name = name;
        channel.type = name.starts_with("ttc.")
                           ? "u8x16"
                           : anyOf(random, std::vector<std::string>{"u8", "s8", "u16", "s16", "u32", "s32", "bool"});
    }
    std::vector<eTestChannel> declared;
    for (const eModelChannel& channel : channels)
        declared.push_back(declaration(channel));
    declareChannels(declared);
    const int length = between(random, 1, 2000);
    addTestLog(length);
    fillChannels(random, channels, 0, length);
    // A receiver without a fix logs a position of 0.
    for (eModelChannel& channel : channels) {
        for (eModelBuffer& buffer : channel.buffers) {
            for (std::int64_t& raw : buffer.raws) {
                if (channel.name.starts_with("gps.l") && chance(random, 0.3))
                    raw = 0;
            }
        }
        storeSamples(channel, 0);
    }
    std::map<std::string, const eModelChannel*> byName;
    for (const eModelChannel& channel : channels)
        byName[channel.name] = &channel;

    const int firstTick = chance(random, 0.3) ? 0 : between(random, 0, length);
    const int lastTick = chance(random, 0.3) ? length : between(random, firstTick, length);
    const int firstFrame = firstTick / 20;
    const std::vector<std::uint8_t> samples =
        eModelTrack(byName).samples(firstFrame, (lastTick + 19) / 20 - firstFrame);

    const wxString path = sandbox().path("track.h");
    if (!eTrackExporter().exportLog(path, eGraphTab(), firstTick, lastTick))
        return "The track data could not be written, seed " + std::to_string(seed);
    const std::string raw(samples.begin(), samples.end());
    const std::string compressed = fileContent(path + ".cmpr");
    eBytes decoded(raw.size() + 1);
    decoded.resize(lzf_decode(asBytes(compressed), decoded));

    std::string difference;
    if (fileContent(path + ".bin") != raw)
        difference = "The raw track data differs " + firstDifference(raw, fileContent(path + ".bin"));
    else if (fileContent(path) != trackHeaderText(samples))
        difference = "The track data header differs " + firstDifference(trackHeaderText(samples), fileContent(path));
    else if (asText(decoded) != raw)
        difference = "The compressed track data does not give back the raw data ";
    else if (fileContent(path + "h") != compressedHeaderText(compressed))
        difference = "The compressed header differs " +
                     firstDifference(compressedHeaderText(compressed), fileContent(path + "h"));
    if (difference.empty())
        return {};
    return difference + "seed " + std::to_string(seed) + ", ticks " + std::to_string(firstTick) + " to " +
           std::to_string(lastTick) + "\n" + describeChannels(channels);
}

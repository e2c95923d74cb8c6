// The account of a fixed-record log follows the model's description and the file formats: each record becomes a
// frame of 504 bytes (older versions moved into the newest layout), the description packs the variables into the
// frame one after the other (bit fields sharing a unit of their element size while it has room), and every variable
// gives `logFreqMult` samples a frame, taken from its element, or for the ZOR NOVA V3 from consecutive elements.

#include "Engine/Base/ByteWriter.h"
#include "Engine/Base/Text.h"
#include "Engine/Formats/LogFile.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Paths.h"
#include "Support/Logs/ExpectedStore.h"
#include "Support/Logs/GeneratedLogs.h"
#include "Support/Logs/PacketLogWriter.h"
#include "Support/Logs/RandomChoices.h"
#include "Support/Logs/ZorLogWriter.h"
#include "Support/Sandbox.h"

#include <algorithm>
#include <random>
#include <sstream>

namespace {

using eFrameBytes = std::array<std::uint8_t, 504>;

enum class eModel { Lite, Nova, NovaV3 };

constexpr int kLogSpacing = 300000;
constexpr std::size_t kFrameBytes = 504;

const char* folderOf(eModel model)
{
    constexpr std::array kFolders{"ZOR", "ZOR_NOVA", "ZOR_NOVA_V3"};
    return kFolders[static_cast<std::size_t>(model)];
}

std::vector<eZorFormat> formatsOf(eModel model)
{
    switch (model) {
    case eModel::Lite: return {eZorFormat::Zorlog, eZorFormat::Bgc};
    case eModel::Nova: return {eZorFormat::Zornlog, eZorFormat::Bgg};
    case eModel::NovaV3: return {eZorFormat::Zornlog3, eZorFormat::Bg3};
    }
    return {};
}

struct eStorage {
    const char* name;
    int elementBytes;
    bool isSigned;
    bool isPercent7;
};

const std::vector<eStorage> kStorages{
    {"percent7", 1, false, true}, {"ubyte", 1, false, false}, {"sbyte", 1, true, false},
    {"word", 2, false, false},    {"sword", 2, true, false},  {"nibble", 1, false, false},  // unknown: read as u8
};

/// One variable of the description, and where it lies in a frame.
struct eVariable {
    std::string name;
    eStorage storage;
    int bitWidth = 0;  ///< 0: the whole element
    int count = 1;
    int offset = 0;
    int bitShift = 0;
    std::string storageText;

    /// A bit field whose bits are not all in its element (the packing puts a field behind the first element of a
    /// wider unit), or a variable reaching past the frame, gives no samples.
    [[nodiscard]] bool hasSamples() const
    {
        return count > 0 && bitShift + bitWidth <= 8 * storage.elementBytes &&
               offset + count * storage.elementBytes <= static_cast<int>(kFrameBytes);
    }
};

std::vector<eVariable> makeDescription(eRandom& random, eModel model)
{
    std::vector<eVariable> variables;
    const std::vector<int> counts = model == eModel::NovaV3 ? std::vector<int>{1, 1, 2, 3, 4, 10} : std::vector<int>{1};
    // The packing of the description, as the model's reader lays it out.
    int position = 0;
    int unit = 0;
    int used = 0;
    for (int index = 0, wanted = between(random, 0, 30); index < wanted; ++index) {
        eVariable variable{"v" + std::to_string(index),
                           chance(random, 0.03) ? kStorages.back() : anyOf(random, kStorages)};
        variable.count = chance(random, 0.03) ? 0 : anyOf(random, counts);
        if (chance(random, 0.05) && model != eModel::NovaV3)
            variable.count = 2;
        const int elementBits = 8 * variable.storage.elementBytes;
        variable.storageText = variable.storage.name;
        if (chance(random, 0.4)) {
            variable.bitWidth = chance(random, 0.05) ? elementBits + 1 : between(random, 1, elementBits);
            variable.storageText += ":" + std::to_string(variable.bitWidth);
        } else if (model != eModel::NovaV3) {
            variable.bitWidth = elementBits;
        }
        const int size = variable.storage.elementBytes * variable.count % 256;
        if (variable.bitWidth > 0) {
            if (unit != size * 8 % 256 || variable.bitWidth > unit - used) {
                position += unit / 8;
                used = 0;
                unit = size * 8 % 256;
            }
            variable.offset = position;
            variable.bitShift = used;
            used += variable.bitWidth;
        } else {
            if (unit > 0) {
                position += unit / 8;
                unit = used = 0;
            }
            variable.offset = position;
            position += size;
        }
        if (position + unit / 8 > 500)
            break;
        variables.push_back(variable);
    }
    return variables;
}

std::string descriptionXml(const std::vector<eVariable>& variables)
{
    std::ostringstream xml;
    xml << "<project><frameData><variables>\n";
    for (const eVariable& variable : variables) {
        xml << "<symbol name=\"" << variable.name << "\" storage=\"" << variable.storageText << "\"";
        if (variable.count != 1)
            xml << " logFreqMult=\"" << variable.count << "\"";
        xml << "/>\n";
    }
    xml << "</variables></frameData></project>\n";
    return xml.str();
}

/// The value of a variable in its element, as the store must give it back.
int expectedValue(const eVariable& variable, int element)
{
    const int bits = variable.bitWidth > 0 ? variable.bitWidth : 8 * variable.storage.elementBytes;
    int value = (element >> variable.bitShift) & ((1 << bits) - 1);
    if (variable.storage.isSigned && value >= 1 << (bits - 1))
        value -= 1 << bits;
    if (variable.storage.isPercent7)
        value = value * 100 / 127;
    // Stored in the element's width, and read back with the storage's sign.
    if (variable.storage.elementBytes == 1)
        return variable.storage.isSigned ? static_cast<std::int8_t>(value) : static_cast<std::uint8_t>(value);
    return variable.storage.isSigned ? static_cast<std::int16_t>(value) : static_cast<std::uint16_t>(value);
}

struct eLog {
    eZorLogWriter writer;
    std::vector<eFrameBytes> frames;  ///< as the reader must make them from the records
    eBytes bytes;
};

/// The record sizes that the formats write.
std::size_t recordSizeOf(const eZorLogWriter& log)
{
    switch (log.format) {
    case eZorFormat::Zorlog:
    case eZorFormat::Bgc: return 256;
    case eZorFormat::Zornlog: return *log.version <= 2 ? 256 : *log.version == 3 ? 272 : 308;
    case eZorFormat::Zornlog3: return *log.version < 13 ? 500 : 504;
    case eZorFormat::Bgg: return log.magic == 0x22887351 ? 256 : 292;
    case eZorFormat::Bg3: return 512;
    }
    return 0;
}

eFrameBytes frameOf(const eZorLogWriter& log, const eBytes& record, int& smoothed)
{
    eFrameBytes frame{};
    std::size_t kept = std::min(record.size(), kFrameBytes);
    if (log.format == eZorFormat::Bg3)
        kept = std::min<std::size_t>(kept, static_cast<std::size_t>(*log.recordSize));
    std::copy_n(record.begin(), kept, frame.begin());
    const auto move = [&](std::size_t from) {
        std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(from), 4, frame.begin() + 304);
        std::fill_n(frame.begin() + static_cast<std::ptrdiff_t>(from), 4, 0);
    };
    if (log.format == eZorFormat::Zornlog && *log.version <= 2) {
        move(252);
        smoothed = (smoothed + std::min(frame[21] | frame[22] << 8, 1000) / 5) / 2;
        frame[21] = static_cast<std::uint8_t>(smoothed);
        frame[22] = 0;
    } else if (log.format == eZorFormat::Zornlog && *log.version == 3) {
        move(268);
    } else if (log.format == eZorFormat::Zornlog3 && *log.version == 11) {
        std::copy_backward(record.begin() + 39, record.begin() + 495, frame.begin() + 499);
        std::fill_n(frame.begin() + 39, 4, 0);
    }
    if (log.format == eZorFormat::Zornlog && *log.version <= 4)
        frame[205] = static_cast<std::uint8_t>(frame[205] >> 1);
    if (log.format == eZorFormat::Bgc)
        frame[255] |= 1;
    return frame;
}

eLog makeLog(eRandom& random, eModel model)
{
    eLog log;
    eZorLogWriter& writer = log.writer;
    writer.format = anyOf(random, formatsOf(model));
    switch (writer.format) {
    case eZorFormat::Zorlog: writer.version = between(random, 0, 9); break;
    case eZorFormat::Zornlog:
        writer.version = between(random, 0, 6);
        writer.magic = anyOf(random, std::vector<std::uint32_t>{0x22446081, 0x22446082, 0x22446083, 0x20406080});
        break;
    case eZorFormat::Zornlog3: writer.version = anyOf(random, std::vector<int>{11, 12, 13, 14, 20}); break;
    case eZorFormat::Bgg:
        // An unknown magic is told to the user, and read like the newest.
        writer.magic = anyOf(random, std::vector<std::uint32_t>{0x22887351, 0x22887361, 0x22887361, 0x12345678});
        break;
    case eZorFormat::Bg3: writer.recordSize = anyOf(random, std::vector<int>{504, 504, 300, 511, 100}); break;
    default: break;
    }

    const int records = chance(random, 0.1) ? between(random, 0, 2) : between(random, 3, 60);
    const bool steadyRate = chance(random, 0.7);
    const int rate = between(random, 0, 1);
    for (int index = 0; index < records; ++index) {
        eBytes record(recordSizeOf(writer));
        for (std::uint8_t& byte : record)
            byte = static_cast<std::uint8_t>(random());
        if (writer.format == eZorFormat::Zorlog && record.size() > 255)
            record[255] = static_cast<std::uint8_t>((record[255] & ~1) | (steadyRate ? rate : between(random, 0, 1)));
        writer.records.push_back(record);
    }

    // A .bgg of blocks is filled up with records of zeros.
    std::vector<eBytes> read = writer.records;
    if (writer.format == eZorFormat::Bgg && writer.magic != 0x22887351) {
        while (read.size() % 7 != 0)
            read.emplace_back(292);
    }
    const bool isCompressed = writer.format <= eZorFormat::Zornlog3;
    if (isCompressed && chance(random, 0.2)) {
        // The header claims other records than the file holds: fewer are read, more end at the last whole one.
        writer.recordCount = between(random, 0, records + 3);
        read.resize(std::min(read.size(), static_cast<std::size_t>(*writer.recordCount)));
    }
    int smoothed = 0;
    for (const eBytes& record : read)
        log.frames.push_back(frameOf(writer, record, smoothed));

    log.bytes = writer.bytes();
    if (writer.format != eZorFormat::Bgg && chance(random, 0.2)) {
        // A cut record at the end, which is left out.
        for (int index = between(random, 1, 200); index > 0; --index)
            log.bytes.push_back(static_cast<std::uint8_t>(random()));
    }
    return log;
}

/// Ticks a frame takes, and the rate of the buffers, by model.
struct eFrameTiming {
    int ticks = 20;
    int frequencyIndex = 5;
};

eFrameTiming timingOf(eModel model, const eFrameBytes& frame)
{
    if (model != eModel::Lite)
        return {};
    return (frame[255] & 1) != 0 ? eFrameTiming{25, 6} : eFrameTiming{50, 7};
}

int novaV3Frequency(int count)
{
    switch (count) {
    case 2: return 4;
    case 4: return 3;
    case 10: return 1;
    default: return 5;
    }
}

std::string describe(std::uint64_t seed, eModel model, const std::vector<eVariable>& variables,
                     const std::vector<eLog>& logs)
{
    std::ostringstream text;
    text << "\nfixed-record logs of seed " << seed << ", model folder " << folderOf(model) << ":";
    for (const eLog& log : logs) {
        text << "\n  " << log.writer.extension() << " version " << log.writer.version.value_or(-1) << " magic "
             << std::hex << log.writer.magic.value_or(0) << std::dec << ", " << log.writer.records.size()
             << " records, " << log.frames.size() << " frames";
    }
    text << "\n ";
    for (const eVariable& variable : variables) {
        text << ' ' << variable.name << '=' << variable.storageText << 'x' << variable.count << '@' << variable.offset
             << '.' << variable.bitShift;
    }
    return text.str();
}

}  // namespace

std::string checkGeneratedZorLogs(std::uint64_t seed)
{
    eRandom random(seed);
    const auto model = static_cast<eModel>(between(random, 0, 2));
    const std::vector<eVariable> variables = makeDescription(random, model);
    std::vector<eLog> logs(static_cast<std::size_t>(chance(random, 0.6) ? 1 : between(random, 2, 3)));
    for (eLog& log : logs)
        log = makeLog(random, model);

    const wxString data = dataPath();
    sandbox().write(std::string("data/Xml/") + folderOf(model) + "/log.xml", descriptionXml(variables));
    setDataPath(sandbox().path("data"));

    eExpectedStore expected;
    for (const eVariable& variable : variables)
        expected.declare(variable.name, variable.storage.elementBytes);
    int tick = 0;
    for (std::size_t index = 0; index < logs.size(); ++index) {
        const eLog& log = logs[index];
        if (index > 0)
            tick = (tick + kLogSpacing) / kLogSpacing * kLogSpacing;
        expected.beginLog(static_cast<int>(index));
        for (const eFrameBytes& frame : log.frames) {
            const eFrameTiming timing = timingOf(model, frame);
            for (const eVariable& variable : variables) {
                if (!variable.hasSamples())
                    continue;
                std::vector<eExpectedSample> samples;
                for (int element = 0; element < variable.count; ++element) {
                    const int at =
                        variable.offset + (model == eModel::NovaV3 ? element * variable.storage.elementBytes : 0);
                    const int bytes = variable.storage.elementBytes == 1 ? frame[at] : frame[at] | frame[at + 1] << 8;
                    samples.push_back({expectedValue(variable, bytes)});
                }
                const int frequency = model == eModel::NovaV3 ? novaV3Frequency(variable.count) : timing.frequencyIndex;
                expected.continueOrOpen(variable.name, frequency, tick, samples);
            }
            tick += timing.ticks;
        }

        const bool isCompressed = log.writer.format <= eZorFormat::Zornlog3;
        const wxString path = saveLog(sandbox().path("generated" + std::to_string(index) + log.writer.extension()),
                                      log.bytes, isCompressed);
        wxString error;
        if (!openLogFile(path, error, index > 0)) {
            setDataPath(data);
            return "log " + std::to_string(index) + " was refused: " + toUtf8(error) +
                   describe(seed, model, variables, logs);
        }
    }
    setDataPath(data);
    if (theLogStore.tickCount != tick) {
        return "the tick line ends at " + std::to_string(theLogStore.tickCount) + ", expected " + std::to_string(tick) +
               describe(seed, model, variables, logs);
    }
    const std::string difference = expected.differenceFromStore();
    return difference.empty() ? difference : difference + describe(seed, model, variables, logs);
}

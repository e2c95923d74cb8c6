#include "Engine/Export/ExportSerialGPS.h"

#include "Engine/Base/OutputFile.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Trace.h"
#include "Engine/Export/GpsFixes.h"

#include <cmath>

namespace {

/// Degrees, minutes with four decimals, and the hemisphere's letter: "02015.0000,E".
wxString angleFields(double degrees, int degreeDigits, char positive, char negative)
{
    constexpr int kPerMinute = 10000;
    constexpr int kPerDegree = 60 * kPerMinute;
    const int parts = truncateDecimal(std::abs(degrees) * kPerDegree);
    return formatText("%0*i%02i.%04i,%c", degreeDigits, parts / kPerDegree, parts % kPerDegree / kPerMinute,
                      parts % kPerMinute, degrees < 0 ? negative : positive);
}

/// `fields` is what stands between "$" and "*".
void writeSentence(eOutputFile& file, const wxString& fields)
{
    int checksum = 0;
    for (const char character : toUtf8(fields))
        checksum ^= character;
    file.write(toUtf8(formatText("\t\"$%s*%02X\\r\\n\",\n", fields, checksum)));
}

/// Only position and speed come from the log.
void writePoint(eOutputFile& file, const eExportedFix& fix)
{
    writeSentence(file, formatText("GNGGA,053740.000,%s,%s,1,08,1.1,63.8,M,15.2,M,,0000",
                                   angleFields(fix.latitude, 2, 'N', 'S'), angleFields(fix.longitude, 3, 'E', 'W')));
    // The sign stands before the whole number, so that -0.5 is "-0.50" and not "0.-50".
    const int hundredths = truncateDecimal(fix.speed * 100);
    const int size = std::abs(hundredths);
    writeSentence(
        file, formatText("GNVTG,79.65,T,,M,2.69,N,%s%i.%02i,K,A", hundredths < 0 ? "-" : "", size / 100, size % 100));
}

}  // namespace

bool eExportSerialGPS::exportLog(const wxString& path, const eGraphTab& tab, int firstTick, int lastTick)
{
    const std::optional<eGpsFixes> fixes = eGpsFixes::findOrExplain(tab, "gps text file");
    if (!fixes)
        return false;

    eOutputFile file(path);
    file.write("#ifndef SERIALGPSDATA_H_\n#define SERIALGPSDATA_H_\n\n#include <string>\n\n"
               "std::string SerialGpsData[] = {\n");
    int newFixes = 0;
    int sentences = 0;
    fixes->forEach(firstTick, lastTick, [&](const eExportedFix& fix) {
        if (fix.isNew && ++newFixes % 2 == 1) {
            writePoint(file, fix);
            sentences += 2;
        }
    });
    file.write("};\n\nconst int FRAMES_CNT = " + std::to_string(sentences) + ";\n\n#endif /*SERIALGPSDATA_H_*/\n");
    if (!commit(file, path))
        return false;
    showGpsExportMessage("Export finished");
    return true;
}

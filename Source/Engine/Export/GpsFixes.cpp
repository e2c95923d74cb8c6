#include "Engine/Export/GpsFixes.h"

#include "Engine/Base/Notifier.h"
#include "Engine/Channels/LogChannel.h"
#include "Engine/Export/SampleWalker.h"
#include "Engine/Graph/GraphTab.h"

namespace {

eChannelId findShownChannel(const eGraphTab& tab, const wxString& name)
{
    for (const eGraph& graph : tab.graphs) {
        for (const eGraphChannel& channel : graph.allChannels()) {
            if (channel.ref.name == name && channel.ref.id != kNoChannel)
                return channel.ref.id;
        }
    }
    return kNoChannel;
}

double physicalAt(eChannelReader& reader, int tick)
{
    return reader.channel().rawToPhysical(reader.valueAtTick(tick));
}

}  // namespace

std::optional<eGpsFixes> eGpsFixes::findOrExplain(const eGraphTab& tab, const wxString& fileKind)
{
    eGpsFixes fixes;
    fixes.m_latitude = findShownChannel(tab, "gps.latitude");
    fixes.m_longitude = findShownChannel(tab, "gps.longitude");
    fixes.m_speed = findShownChannel(tab, "gps.speed");
    fixes.m_serialNumber = findShownChannel(tab, "gps.serialNumber");
    const std::array ids{fixes.m_latitude, fixes.m_longitude, fixes.m_speed, fixes.m_serialNumber};
    if (std::ranges::count(ids, kNoChannel) == 0)
        return fixes;

    showGpsExportMessage("Failed to save " + fileKind +
                         ".\n\nChannels gps.longitude/gps.latitude/gps.speed and gps.serialNumber need to be added to "
                         "the graphlog.");
    return std::nullopt;
}

void eGpsFixes::forEach(int firstTick, int lastTick, const std::function<void(const eExportedFix&)>& visit) const
{
    const eChannelReader latitude(m_latitude);
    eChannelReader longitude(m_longitude);
    eChannelReader speed(m_speed);
    eChannelReader serialNumber(m_serialNumber);
    const int start = std::max({firstTick, longitude.data().firstSampleTick(), speed.data().firstSampleTick(),
                                serialNumber.data().firstSampleTick()});

    std::optional<int> previousSerial;
    for (eSampleWalker walker(latitude, start); walker.tick() < lastTick; walker.next()) {
        const int tick = walker.tick();
        const double serial = physicalAt(serialNumber, tick);
        visit({.latitude = latitude.channel().rawToPhysical(walker.raw()),
               .longitude = physicalAt(longitude, tick),
               .speed = physicalAt(speed, tick),
               .isNew = previousSerial != serial});
        previousSerial = truncateToInt(serial);
    }
}

int truncateDecimal(double value)
{
    constexpr double kRoundingError = 1e-6;
    return truncateToInt(value + std::copysign(kRoundingError, value));
}

void showGpsExportMessage(const wxString& text)
{
    showMessageBox(text, wxOK | wxCENTRE | wxICON_INFORMATION);
}

#include "Engine/Channels/DeviceEntry.h"

eDeviceEntries theDeviceEntries;

const eDeviceEntry& eDeviceEntries::at(std::size_t link) const
{
    static const eDeviceEntry unused;
    const eDeviceEntry* entry = find(link);
    return entry ? *entry : unused;
}

void eDeviceEntries::clear()
{
    edit().clear();
    m_version20 = false;
}

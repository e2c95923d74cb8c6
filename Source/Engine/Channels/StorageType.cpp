#include "Engine/Channels/StorageType.h"

#include <limits>

namespace {

template <typename Integer>
constexpr eRawLimits kLimitsOf{std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()};

struct eStorageInfo {
    eStorageType type;
    const wchar_t* text;
    eRawLimits limits;
};

constexpr eStorageInfo kStorageTypes[] = {
    {eStorageType::U8, L"u8", kLimitsOf<std::uint8_t>},       {eStorageType::S8, L"s8", kLimitsOf<std::int8_t>},
    {eStorageType::U16, L"u16", kLimitsOf<std::uint16_t>},    {eStorageType::S16, L"s16", kLimitsOf<std::int16_t>},
    {eStorageType::U32, L"u32", kLimitsOf<std::uint32_t>},    {eStorageType::S32, L"s32", kLimitsOf<std::int32_t>},
    {eStorageType::U8x16, L"u8x16", kLimitsOf<std::uint8_t>}, {eStorageType::Bool, L"bool", {0, 1}},
};

}  // namespace

eStorageType storageTypeFromText(const wxString& text)
{
    for (const eStorageInfo& info : kStorageTypes) {
        if (text == info.text)
            return info.type;
    }
    return eStorageType::None;
}

eRawLimits storageLimits(eStorageType type)
{
    for (const eStorageInfo& info : kStorageTypes) {
        if (type == info.type)
            return info.limits;
    }
    return {};
}

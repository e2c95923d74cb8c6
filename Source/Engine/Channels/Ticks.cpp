#include "Engine/Channels/Ticks.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Saturate.h"

#include <cwchar>

wxString frequencyText(int frequencyIndex)
{
    if (frequencyIndex < 0 || frequencyIndex >= kFrequencyCount)
        return {};
    return intToString(theFrequencyHz[frequencyIndex]);
}

int frequencyIndexFromText(const wxString& text)
{
    return frequencyIndexFromHz(clampToInt(std::wcstoll(text.wc_str(), nullptr, 10)));
}

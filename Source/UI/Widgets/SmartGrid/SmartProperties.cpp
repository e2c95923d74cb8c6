#include "UI/Widgets/SmartGrid/SmartProperties.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Palette.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Store/LogStore.h"
#include "UI/Widgets/SmartGrid/SmartEditors.h"

namespace {

template <typename Editor>
wxSGEditor* sharedEditor()
{
    static Editor editor;
    return &editor;
}

}  // namespace

wxSGValueProperty::wxSGValueProperty(const wxString& name, const wxString& side, int initial, int low, int high)
    : wxSGProperty(name, side)
{
    value = initial;
    minValue = low;
    maxValue = high;
    isValueRow = true;
}

wxSGEditor* wxSGBoolProperty::getEditor() const
{
    return sharedEditor<wxSGBoolEditor>();
}

wxString wxSGEnumProperty::getValueText() const
{
    for (const eChoiceItem& choice : choices) {
        if (choice.value == value)
            return choice.label;
    }
    return {};
}

wxSGEditor* wxSGEnumProperty::getEditor() const
{
    return sharedEditor<wxSGEnumEditor>();
}

wxSGFloatProperty::wxSGFloatProperty(const wxString& name, const wxString& side, int raw, int low, int high,
                                     double divisor)
    : wxSGValueProperty(name, side, raw, low, high)
{
    scale = divisor;
}

int wxSGFloatProperty::decimals() const
{
    constexpr int kMostDecimals = 7;
    int count = 0;
    for (double reached = 1; scale > reached && count < kMostDecimals; reached *= 10)
        ++count;
    return count;
}

wxString wxSGFloatProperty::getValueText() const
{
    return formatFixed(value / scale, decimals());
}

wxSGEditor* wxSGFloatProperty::getEditor() const
{
    return sharedEditor<wxSGFloatEditor>();
}

wxString wxSGIntProperty::getValueText() const
{
    return intToString(value);
}

wxSGEditor* wxSGIntProperty::getEditor() const
{
    return sharedEditor<wxSGIntEditor>();
}

wxString eSGChannelProperty::getValueText() const
{
    return channelDisplayName(static_cast<eChannelId>(value), true);
}

wxSGEditor* eSGChannelProperty::getEditor() const
{
    return sharedEditor<eSGChannelEditor>();
}

eRgb eSGTextLogProperty::getTextColour() const
{
    return theGraphPalette.colour(theLogMap.channel(m_channel).colourIndex);
}

void eSGTextLogProperty::refreshFromLog()
{
    const eLogChannel& channel = theLogMap.channel(m_channel);
    const std::optional<double> current = theLogStore.valueAtCursor(channelSlot(m_channel));
    const eParamList* list = channel.paramList();
    if (!current || !list) {
        m_text = current ? channel.formatValue(*current) : "?";
        return;
    }
    const int number = truncateToInt(*current);
    if (list->isBitfield)
        m_text = hexadecimalSampleText(number, channel.sampleBytes(), channel.sampleBytes() == 1 ? 2 : 4);
    else
        m_text.Printf("%s (%i)", list->valueName(number), number);
}

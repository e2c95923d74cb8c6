#include "UI/Properties/Property.h"

#include "Engine/Store/ChannelRef.h"

namespace {

template <typename Variable>
eProperty& start(eProperty& row, ePropertyKind kind, const wxString& caption, Variable variable)
{
    row.label = caption;
    row.kind = kind;
    row.value = std::move(variable);
    row.readOnly = false;
    row.multiplier = nullptr;
    row.gridProperty = nullptr;
    row.dialogRow = nullptr;
    return row;
}

eProperty& limitReal(eProperty& row, double low, double high, double step, int decimals, bool fullValue)
{
    row.min = low;
    row.max = high;
    row.step = step;
    row.precision = decimals;
    row.fullValue = fullValue;
    return row;
}

}  // namespace

eProperty& eProperty::initFloat(const wxString& caption, float* variable, double low, double high, double spinStep,
                                int decimals, bool showFullValue)
{
    start(*this, ePropertyKind::Float, caption, variable);
    return limitReal(*this, low, high, spinStep, decimals, showFullValue);
}

eProperty& eProperty::initDouble(const wxString& caption, double* variable, double low, double high, double spinStep,
                                 int decimals, bool showFullValue)
{
    start(*this, ePropertyKind::Double, caption, variable);
    return limitReal(*this, low, high, spinStep, decimals, showFullValue);
}

eProperty& eProperty::initInt(const wxString& caption, eIntegerVariable variable, int low, int high, int spinStep,
                              bool hexadecimal)
{
    intMin = low;
    intMax = high;
    intStep = spinStep;
    hex = hexadecimal;
    return start(*this, ePropertyKind::Int, caption, std::move(variable));
}

eProperty& eProperty::initBool(const wxString& caption, bool* variable)
{
    return start(*this, ePropertyKind::Bool, caption, variable);
}

eProperty& eProperty::initChoice(const wxString& caption, const eChoiceItemList& entries, eIntegerVariable variable)
{
    choices = entries;
    return start(*this, ePropertyKind::Choice, caption, std::move(variable));
}

eProperty& eProperty::initText(const wxString& caption, const wxString& initialText, bool isReadOnly,
                               wxString* variable)
{
    start(*this, ePropertyKind::Text, caption, variable);
    text = initialText;
    readOnly = isReadOnly;
    return *this;
}

eProperty& eProperty::initColour(const wxString& caption, wxColour* variable)
{
    return start(*this, ePropertyKind::Colour, caption, variable);
}

eProperty& eProperty::initPaletteColour(const wxString& caption, eIntegerVariable variable)
{
    return start(*this, ePropertyKind::PaletteColour, caption, std::move(variable));
}

eProperty& eProperty::initChannel(const wxString& caption, eIntegerVariable variable, std::uint8_t* factor)
{
    start(*this, ePropertyKind::Channel, caption, std::move(variable));
    multiplier = factor;
    return *this;
}

eProperty& eProperty::initChannelRef(const wxString& caption, eChannelRef* variable)
{
    const auto choose = [variable](eChannelId chosen) {
        if (const eChannelId id = chosen == kEmptyChannel ? kNoChannel : chosen; id != variable->id)
            variable->setId(id);
    };
    return initChannel(caption, {[variable] { return static_cast<int>(variable->id); }, choose});
}

eProperty& eProperty::initCategory(const wxString& caption)
{
    return start(*this, ePropertyKind::Category, caption, std::monostate());
}

eProperty& eProperty::initFile(const wxString& caption, wxString* variable)
{
    text = *variable;
    return start(*this, ePropertyKind::File, caption, variable);
}

eProperty& eProperty::initCanbusId(const wxString& caption, eIntegerVariable variable, int zeroBits)
{
    initInt(caption, std::move(variable), 0, std::numeric_limits<int>::max(), 1, true);
    kind = ePropertyKind::CanbusId;
    canPrecision = zeroBits;
    return *this;
}

eProperty& eProperty::initBitmapChoice(const wxString& caption, const std::vector<wxBitmap>& pictures,
                                       eIntegerVariable variable)
{
    bitmaps = pictures;
    return start(*this, ePropertyKind::BitmapChoice, caption, std::move(variable));
}

eProperty& eProperty::withUnits(const wxString& suffix)
{
    units = suffix;
    return *this;
}

int eProperty::intValue() const
{
    return std::get<eIntegerVariable>(value).get();
}

void eProperty::setIntValue(int number) const
{
    std::get<eIntegerVariable>(value).set(number);
}

double eProperty::realValue() const
{
    return kind == ePropertyKind::Float ? *std::get<float*>(value) : *std::get<double*>(value);
}

void eProperty::setRealValue(double number) const
{
    if (kind == ePropertyKind::Float)
        *std::get<float*>(value) = static_cast<float>(number);
    else
        *std::get<double*>(value) = number;
}

eChoiceItemList numberedChoices(const std::vector<wxString>& labels)
{
    eChoiceItemList list;
    for (const wxString& label : labels)
        list.add({label, static_cast<int>(list.size())});
    return list;
}

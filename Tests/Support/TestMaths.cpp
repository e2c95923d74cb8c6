#include "Support/TestMaths.h"

#include "Engine/Maths/MathManager.h"
#include "Engine/Store/ChannelReader.h"
#include "Support/TestChannels.h"

int defineChannel(const wxString& name, const wxString& expression, int hertz)
{
    return theMathManager.addChannel(
        {.name = name, .expression = expression, .frequencyIndex = frequencyIndexFromHz(hertz)});
}

int defineConstant(const wxString& name, double value)
{
    const int position = theMathManager.findConstant(name);
    if (position < 0)
        return theMathManager.addConstant({.name = name, .value = value});
    theMathManager.setConstant(position, name, value, {});
    return theMathManager.constants()[position].id;
}

double physicalValueAt(const wxString& channel, int tick)
{
    eChannelReader reader(testChannelId(channel));
    return reader.channel().rawToPhysical(reader.valueAtTick(tick));
}

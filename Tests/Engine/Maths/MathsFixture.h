// A ten-second log of a car at 3000 rpm and 36 km/h, with the default aliases.
#pragma once

#include "Engine/Maths/AliasManager.h"
#include "Engine/Maths/MathFile.h"
#include "Engine/Maths/MathManager.h"
#include "Support/Engine/Printers.h"
#include "Support/Sandbox.h"
#include "Support/TestChannels.h"
#include "Support/TestMaths.h"

#include <gtest/gtest.h>

class MathsFixture : public testing::Test {
protected:
    static constexpr int kLogTicks = 5000;

    void SetUp() override
    {
        declareChannels({{.name = "ecu.rpm", .type = "u16"},
                         {.name = "ecu.speed", .unit = "km/h", .divider = 10},
                         {.name = "ecu.clt", .divider = 10},
                         {.name = "ecu.egt[1]", .offset = 100},
                         {.name = "ecu.flags", .type = "u8", .items = {"ready", "fault"}, .isBitfield = true},
                         {.name = "gps.speed", .unit = "km/h"}});
        addTestLog(kLogTicks);
        fillConstantChannel("ecu.rpm", 25, 3000);
        fillConstantChannel("ecu.speed", 50, 36);
        ASSERT_TRUE(loadMathFile(defaultMathPath()));
    }

    /// Appends a log at that engine speed and computes it as a load does. Returns its start.
    static int appendLog(double rpm)
    {
        const int start = addTestLog(kLogTicks, "second.vdxlog");
        fillConstantChannel("ecu.rpm", 25, rpm);
        theMathManager.recomputeAll(start, start + kLogTicks, true);
        return start;
    }

    [[nodiscard]] static bool hasSamples(const wxString& channel)
    {
        return eChannelReader(testChannelId(channel)).hasData();
    }
};

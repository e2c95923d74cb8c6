// Any text as a formula: split, checked and computed over a short log.

#include "Engine/Base/Text.h"
#include "Engine/Maths/MathFile.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Maths/MathParser.h"
#include "Support/Sandbox.h"
#include "Support/TestChannels.h"
#include "Support/TestMaths.h"

#include <cstdlib>

#include <wx/init.h>

namespace {

struct eFormulaWorld {
    eFormulaWorld()
    {
        declareChannels({{.name = "ecu.rpm"}, {.name = "ecu.speed", .unit = "km/h", .divider = 10}});
        addTestLog(600);
        fillChannel("ecu.rpm", 25, {0, 3000, -1});
        fillChannel("ecu.speed", 50, {36, 72}, 30);
        loadMathFile(defaultMathPath());
        defineConstant("k", 2);
        channelId = defineChannel("x", "", 500);
        defineChannel("y", "'math.x' / 2");
    }

    wxInitializer toolkit;
    eSandbox sandbox;
    int channelId = -1;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const eFormulaWorld world;
    const wxString text = fromUtf8({reinterpret_cast<const char*>(data), size});

    eMathParser parser;
    parser.tokenize(text);
    int end = 0;
    for (const eMathToken& token : parser.tokens()) {
        if (token.text.empty() || token.position < end ||
            text.substr(token.position, token.text.length()) != token.text)
            std::abort();
        end = token.end();
    }
    for (const eMathError& error : parser.checkTokens(world.channelId)) {
        if (error.start < 0 || error.start > error.end || error.end > end || error.text.empty())
            std::abort();
    }
    theMathManager.setExpression(0, text);
    return 0;
}

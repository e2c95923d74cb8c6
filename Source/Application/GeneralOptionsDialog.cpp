#include "Application/GeneralOptionsDialog.h"

#include "UI/Properties/PropertyWindow.h"
#include "UI/Settings/AppSettings.h"
#include "UI/Theme/WindowTools.h"

#include <map>

namespace {

constexpr int kDialogWidth = 450;
constexpr int kSplitterPosition = 230;
constexpr int kLeastLabelWidth = 100;
constexpr int kGreatestLabelWidth = 600;

}  // namespace

void showGeneralOptionsDialog()
{
    std::map<eOptionId, bool> switches;
    int labelWidth = theOptions.optionValue(eOPTION_CHANNEL_BOX_WIDTH);

    ePropertyWindow window(mainWindow(), "General Options");
    const auto addSwitch = [&](const wxString& label, eOptionId id) {
        switches[id] = theOptions.optionValue(id) != 0;
        window.add(eProperty().initBool(label, &switches[id]));
    };
    window.addCategory("General");
    addSwitch("Auto-synchronize video and data", eOPTION_AUTOSYNC_VIDEO);
    addSwitch("Automatically generate reference track", eOPTION_GENERATE_REF_TRACK);
    addSwitch("Evaluate reports after loading log", eOPTION_AUTOMATICALLY_RUN_REPORTS);
    addSwitch("Move channel labels in the Graph Log", eOPTION_MOVE_CHANNEL_BOX);
    window.add(eProperty().initInt("Channel label width", &labelWidth, kLeastLabelWidth, kGreatestLabelWidth));
    window.addCategory("Logging");
    addSwitch("Use mouse wheel to zoom on Graph Log", eOPTION_GRAPH_LOG_ALLOW_MOUSE_WHEEL);

    if (window.showModal(kDialogWidth, kSplitterPosition) != wxID_OK)
        return;
    for (const auto& [id, on] : switches)
        theOptions.setOptionAndMirror(id, on ? 1 : 0);
    theOptions.setOptionAndMirror(eOPTION_CHANNEL_BOX_WIDTH, labelWidth);
    theAppSettings.save();
}

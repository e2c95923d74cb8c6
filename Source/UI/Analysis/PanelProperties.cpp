#include "UI/Analysis/PanelProperties.h"

#include "UI/Properties/PropertyWindow.h"

bool runPanelProperties(ePropertyWindow& dialog)
{
    constexpr int kWidth = 380;
    constexpr int kLabelWidth = 240;
    return dialog.showModal(kWidth, kLabelWidth) == wxID_OK;
}

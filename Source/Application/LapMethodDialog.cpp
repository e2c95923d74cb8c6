#include "Application/LapMethodDialog.h"

#include "Engine/Base/AppInfo.h"
#include "Engine/Laps/LoggedMotion.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "UI/Widgets/DialogWithChoices.h"

std::optional<eLapSplittingMethod> askLapSplittingMethod(wxWindow* parent)
{
    const wxSize designSize(450, 250);
    const bool trackInUse = !theReferenceTrack.isEmpty();
    std::vector<eDialogChoice> choices{
        {trackInUse ? "Graph Log - disabled when the Reference Track is in use" : "Graph Log", "OK", !trackInUse},
        {"GPS", "OK", eGpsReaders().hasData()},
    };
    const auto preferred = trackInUse ? eLapSplittingMethod::Gps : eLapSplittingMethod::GraphLog;

    eDialogWithChoices3 dialog(parent, theAppCaption, "Select lap splitting method:", {}, std::move(choices),
                               static_cast<int>(preferred), {}, {}, designSize);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return static_cast<eLapSplittingMethod>(dialog.getSelection());
}
